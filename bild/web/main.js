// The page's script: the texts first, then each part on the page as it
// stands. Parts meet only in the DOM (the `schritt` event and the classes
// of the drawing).

import { loadTexts } from "./texts.js";
import { startStepping } from "./step.js";
import { startView } from "./view.js";
import { startPractice } from "./practice.js";
import { startApp } from "./app.js";
import { startEditor } from "./editor.js";

loadTexts(document);
startStepping();
startView();
startPractice();
startApp();
startEditor();
