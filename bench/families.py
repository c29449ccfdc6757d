"""The benchmark's graph families, as edge sets and as dialogue input.

Each family is a function of its size that returns (n, entries), where
entries maps (i, j) with i < j to a matrix value other than 0.
"""
import random


def complete(n):
    return n, {(i, j): 1 for i in range(n) for j in range(i + 1, n)}


def random_even(n, p=0.5, seed=1):
    """A random graph made even by pairing the odd vertices."""
    rng = random.Random(seed)
    e = {(i, j): 1 for i in range(n) for j in range(i + 1, n) if rng.random() < p}
    return n, _make_even(n, e)


def _make_even(n, e, value=1):
    """Pairs the odd vertices in order: a pair already joined loses its
    entry, any other gets `value`."""
    deg = [0] * n
    for i, j in e:
        deg[i] += 1
        deg[j] += 1
    odd = [v for v in range(n) if deg[v] % 2]
    for a, b in zip(odd[0::2], odd[1::2]):
        if (a, b) in e:
            del e[(a, b)]
        else:
            e[(a, b)] = value
    return e


def two_cliques(k):
    """Two cliques of k vertices; vertices 0 and 1 of the first are both
    joined to the first vertex of the second: an Euler path whose second
    joining edge becomes a bridge between the halves."""
    e = {}
    for off in (0, k):
        for i in range(k):
            for j in range(i + 1, k):
                e[(off + i, off + j)] = 1
    e[(0, k)] = 1
    e[(1, k)] = 1
    return 2 * k, e


def torus(side):
    n = side * side
    e = {}
    for r in range(side):
        for c in range(side):
            v = r * side + c
            for w in (r * side + (c + 1) % side, ((r + 1) % side) * side + c):
                e[(min(v, w), max(v, w))] = 1
    return n, e


def path(n):
    return n, {(i, i + 1): 1 for i in range(n - 1)}


def _random_edges(rng, n, count):
    """`count` distinct random edges among n vertices, entries of 1."""
    e = {}
    while len(e) < count:
        i, j = rng.randrange(n), rng.randrange(n)
        if i != j:
            e[(min(i, j), max(i, j))] = 1
    return e


def sparse_even(n, avg_degree=4, seed=2):
    e = _random_edges(random.Random(seed), n, n * avg_degree // 2)
    return n, _make_even(n, e)


def cycle_triangles(n, seed=3):
    """A cycle with random triangles on its vertices added."""
    rng = random.Random(seed)
    e = {(min(i, (i + 1) % n), max(i, (i + 1) % n)): 1 for i in range(n)}
    for _ in range(n // 3):
        a, b, c = rng.sample(range(n), 3)
        tri = [(min(a, b), max(a, b)), (min(b, c), max(b, c)), (min(a, c), max(a, c))]
        if all(t not in e for t in tri):
            for t in tri:
                e[t] = 1
    return n, e


def complete_threes(n):
    """The complete graph with (0,1), (2,3), ... typed as 3: the degree sums
    stay even, the built graph has odd lists nearly everywhere."""
    n, e = complete(n)
    for i in range(0, n - 1, 2):
        e[(i, i + 1)] = 3
    return n, e


def zeros(n):
    return n, {}


def complete_bipartite(n):
    """K(a, a): every vertex of one half joined to every vertex of the
    other. No triangle, so no common neighbour answers a test."""
    a = n // 2
    return 2 * a, {(i, j): 1 for i in range(a) for j in range(a, 2 * a)}


def bipartite_threes(n):
    """K(a, b) with a and b odd: every list odd. Entries of 3 on pairs
    within a half, and 4 between the two vertices left over, make every
    degree sum even: a circuit verdict whose walk stalls and resumes."""
    a = n // 2 if (n // 2) % 2 else n // 2 + 1
    b = n - a
    e = {(i, j): 1 for i in range(a) for j in range(a, n)}
    for lo, hi in ((0, a), (a, n)):
        for i in range(lo, hi - 1, 2):
            e[(i, i + 1)] = 3
    e[(a - 1, n - 1)] = 4
    return n, e


def all_wide(n, value=10 ** 15):
    """Every entry beyond a byte; no edge at all."""
    return n, {(i, j): value for i in range(n) for j in range(i + 1, n)}


def random_wide(n, seed=8):
    """Every entry a random 64-bit value of either sign: numbers of every
    length in turn, most of 19 digits; no edge at all."""
    rng = random.Random(seed)
    return n, {(i, j): rng.randrange(-2 ** 63, 2 ** 63)
               for i in range(n) for j in range(i + 1, n)}


def _add_clique(e, off, k):
    """Joins the k vertices from `off` on, each to each."""
    for i in range(k):
        for j in range(i + 1, k):
            e[(off + i, off + j)] = 1


def ring_of_cliques(n, k=51):
    """Cliques of k vertices (k odd), the first vertex of each joined to the
    first of the next, round a ring: the links lie on no short cycle, so
    their tests search half the graph from both ends."""
    c = n // k
    e = {}
    for q in range(c):
        off = q * k
        _add_clique(e, off, k)
        nxt = ((q + 1) % c) * k
        e[(min(off, nxt), max(off, nxt))] = 1
    return c * k, e


def plane_incidence(n):
    """Points and lines of the projective plane over the integers mod a
    prime q (q + 1 even), a point joined to the lines through it: degree
    q + 1, no cycle shorter than six, so neither short-cycle check answers
    and both searches go two layers deep on each side."""
    q = max(p for p in (3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47)
            if 2 * (p * p + p + 1) <= n)
    pts = []
    for x in range(q):
        for y in range(q):
            pts.append((x, y, 1))
    for x in range(q):
        pts.append((x, 1, 0))
    pts.append((1, 0, 0))
    m = len(pts)
    e = {}
    for li, line in enumerate(pts):
        for pi, pt in enumerate(pts):
            if sum(a * b for a, b in zip(line, pt)) % q == 0:
                e[(pi, m + li)] = 1
    return 2 * m, e


def hubs(n, h=8):
    """h hubs joined to every other vertex, the others on a cycle: long
    lists at the hubs, scanned deep, tested often, moved often."""
    e = {}
    for x in range(h):
        for y in range(h, n):
            e[(x, y)] = 1
    rest = list(range(h, n))
    for i, y in enumerate(rest):
        z = rest[(i + 1) % len(rest)]
        e[(min(y, z), max(y, z))] = 1
    return n, _make_even(n, e)


def clique_path(n, k=49):
    """Cliques of k vertices (k odd) in a row, each joined to the next by
    one edge: a bridge between every two, each found by a search whose
    smaller side is a whole clique, and an Euler path from end to end."""
    c = n // k
    e = {}
    for q in range(c):
        off = q * k
        _add_clique(e, off, k)
        if q + 1 < c:
            e[(off, off + k)] = 1
    return c * k, e


def triangle_chain(n):
    """Triangles along a path, the detour vertex of each labelled below
    every path vertex: the walk keeps meeting an edge back into the
    triangle it just cut, a fresh bridge with a long side either way."""
    m = (n + 1) // 2
    e = {}
    for i in range(m - 1):
        p, q = m - 1 + i, m + i
        e[(p, q)] = 1
        e[(i, p)] = 1
        e[(i, q)] = 1
    return 2 * m - 1, e


def hub_leaves(n):
    """A hub with half the vertices as pendant leaves, labelled lowest, and
    triangles through it; entries of 3 between pairs of leaves make every
    degree sum even, so the walk keeps frames and every return to the hub
    scans past the leaves, remembered bridges, again."""
    leaves = (n // 2) // 2 * 2
    hub = leaves
    e = {(i, hub): 1 for i in range(leaves)}
    for i in range(0, leaves, 2):
        e[(i, i + 1)] = 3
    rest = list(range(hub + 1, n))
    for a, b in zip(rest[0::2], rest[1::2]):
        e[(hub, a)] = 1
        e[(hub, b)] = 1
        e[(a, b)] = 1
    return n, e


def pentagon_chain(n):
    """Like triangle-chain, but each detour is a path of three vertices, so
    that no cycle of three or four answers: every bridge and every cycle
    is found by a search."""
    m = (n + 3) // 4
    e = {}
    for i in range(m - 1):
        p, q = 3 * (m - 1) + i, 3 * (m - 1) + i + 1
        a, b, c = 3 * i, 3 * i + 1, 3 * i + 2
        e[(p, q)] = 1
        for x, y in ((a, p), (a, b), (b, c), (c, q)):
            e[(min(x, y), max(x, y))] = 1
    return 4 * (m - 1) + 1, e


def blob_pair(n, seed=9):
    """Two sparse random halves joined by a few edges spread over both:
    every crossing is a cycle whose search must reach another crossing
    through a large ball, and the last one is a bridge with two large
    sides."""
    rng = random.Random(seed)
    h = n // 2
    e = {}
    for off in (0, h):
        while len(e) < (3 if off else 1.5) * h:
            i, j = rng.randrange(h), rng.randrange(h)
            if i != j:
                e[(off + min(i, j), off + max(i, j))] = 1
    for _ in range(7):
        e[(rng.randrange(h), h + rng.randrange(h))] = 1
    return 2 * h, _make_even(2 * h, e)


def cactus_tree(n, k=5):
    """Cycles of k vertices, each vertex of a cycle the root of a further
    cycle, breadth first: every edge lies on one cycle only, so as the
    walk cuts the cycles, bridges appear whose far side is a whole
    subtree."""
    e = {}
    roots = [0]
    nxt = 1
    while roots and nxt + k - 1 <= n:
        r = roots.pop(0)
        cyc = [r] + list(range(nxt, nxt + k - 1))
        nxt += k - 1
        for a, b in zip(cyc, cyc[1:] + cyc[:1]):
            e[(min(a, b), max(a, b))] = 1
        roots.extend(cyc[1:])
    return nxt, e


def sparse_threes(n, seed=10):
    """A sparse random graph whose odd vertices are paired by entries of 3
    instead of edges: a circuit verdict over many odd lists, so the walk
    keeps frames, stalls and resumes, and searches a sparse graph."""
    e = _random_edges(random.Random(seed), n, 2 * n)
    return n, _make_even(n, e, 3)


def ladder(n):
    """Two rails closed into rings and joined at every step by two rungs of
    three edges each: no cycle shorter than six, and the cycles through a
    rail edge grow long as the walk eats the rungs."""
    m = n // 6
    e = {}
    for i in range(m):
        for base in (0, m):
            a, b = base + i, base + (i + 1) % m
            e[(min(a, b), max(a, b))] = 1
        for r in range(2):
            x = 2 * m + 4 * i + 2 * r
            e[(i, x)] = 1
            e[(x, x + 1)] = 1
            e[(m + i, x + 1)] = 1
    return 6 * m, e


def mesh(n):
    """A torus with every edge cut in two by a vertex of its own: no cycle
    shorter than eight, and as the walk eats the mesh, the holes merge and
    the ways round an edge grow long in two dimensions."""
    side = max(3, int((n / 3) ** 0.5))
    e = {}
    mid = side * side
    for r in range(side):
        for c in range(side):
            v = r * side + c
            for w in (r * side + (c + 1) % side, ((r + 1) % side) * side + c):
                e[(v, mid)] = 1
                e[(w, mid)] = 1
                mid += 1
    return mid, e


def _relabel(n, e, order):
    """The same graph with vertex order[k] renamed k."""
    name = [0] * n
    for k, v in enumerate(order):
        name[v] = k
    out = {}
    for (i, j), value in e.items():
        a, b = name[i], name[j]
        out[(min(a, b), max(a, b))] = value
    return out


def gated_ring(n, layers=3, layer=None):
    """A ring whose vertices have two gates each into one of two blobs, in
    turn; each blob is a blown-up path of a few layers (consecutive layers
    joined each to each) and takes low labels, the two interleaved, the
    ring the high ones. No ring edge lies on a cycle of three or four, and
    every way round one passes through a blob, whose layers of a few
    hundred vertices the searches read whole: the units a search grow with
    the blob, faster than the edges."""
    if layer is None:
        layer = max(4, int((n / (2 * layers + 4)) ** 1.0) // 2 * 2)
    ring = n - 2 * layers * layer
    ring -= ring % 4
    blob = [[[b + 2 * (l * layer + i) for i in range(layer)]
             for l in range(layers)] for b in (0, 1)]
    base = 2 * layers * layer
    e = {}
    for b in (0, 1):
        for l in range(layers - 1):
            for x in blob[b][l]:
                for y in blob[b][l + 1]:
                    e[(min(x, y), max(x, y))] = 1
    gate = [0, 0]
    for i in range(ring):
        c = base + i
        d = base + (i + 1) % ring
        e[(min(c, d), max(c, d))] = 1
        b = i % 2
        for _ in range(2):
            x = blob[b][0][gate[b] % layer]
            gate[b] += 1
            e[(x, c)] = 1
    return base + ring, _make_even(base + ring, e)


def regular_girth_five(n, degree=8, seed=11):
    """A random graph of degree 8 (at most a few vertices 6) without
    cycles of three or four, labelled in reverse breadth-first order from
    one vertex: no question is settled by a short cycle, and the balls
    round both ends of an edge grow by a factor of seven a layer before
    they meet, whatever the labels."""
    rng = random.Random(seed)
    adj = [set() for _ in range(n)]

    def near(u, v):
        # Whether v lies within three steps of u.
        seen = {u}
        layer = [u]
        for _ in range(3):
            nxt = []
            for x in layer:
                for y in adj[x]:
                    if y == v:
                        return True
                    if y not in seen:
                        seen.add(y)
                        nxt.append(y)
            layer = nxt
        return False

    open_ = list(range(n))  # the vertices below the degree
    where = list(range(n))

    def close(x):
        i = where[x]
        last = open_.pop()
        if last != x:
            open_[i] = last
            where[last] = i

    def join(u, v):
        adj[u].add(v)
        adj[v].add(u)
        for x in (u, v):
            if len(adj[x]) == degree:
                close(x)

    edges = []
    fails = 0
    while len(open_) > 1 and fails < 50 * n:
        u, v = rng.sample(open_, 2)
        if v not in adj[u] and not near(u, v):
            join(u, v)
            edges.append((u, v))
            continue
        # Stuck among few open vertices near each other: an edge a - b far
        # from both gives way to u - a and v - b.
        fails += 1
        i = rng.randrange(len(edges))
        a, b = edges[i]
        adj[a].discard(b)
        adj[b].discard(a)
        if (len({u, v, a, b}) == 4 and not near(u, a) and not near(v, b)
                and a not in adj[u] and b not in adj[v]):
            adj[u].add(a)
            adj[a].add(u)
            adj[v].add(b)
            adj[b].add(v)
            edges[i] = (u, a)
            edges.append((v, b))
            for x in (u, v):
                if len(adj[x]) == degree:
                    close(x)
        else:
            adj[a].add(b)
            adj[b].add(a)
    # Odd lists lose an edge to another odd list, or else one edge.
    odd = [x for x in range(n) if len(adj[x]) % 2]
    while odd:
        x = odd.pop()
        y = next((y for y in adj[x] if y in odd), None)
        if y is None:
            y = next(iter(adj[x]))
        else:
            odd.remove(y)
        adj[x].discard(y)
        adj[y].discard(x)
        if y not in odd and len(adj[y]) % 2:
            odd.append(y)
    # Reverse breadth-first order over the part of vertex 0, which holds
    # nearly all; whatever lies apart takes the highest labels.
    order = [0]
    seen = [False] * n
    seen[0] = True
    for x in order:
        for y in sorted(adj[x]):
            if not seen[y]:
                seen[y] = True
                order.append(y)
    order.reverse()
    order += [x for x in range(n) if not seen[x]]
    e = {(min(x, y), max(x, y)): 1 for x in range(n) for y in adj[x]}
    return n, _relabel(n, e, order)


def random_quartic(n, seed=12):
    """A random graph of degree 4 (pairs of random perfect matchings of
    half-edges, loops and repeats dropped, then made even), labelled at
    random: long ways round everywhere, few short cycles, and the forest
    cuts trees whose smaller sides are large, raising their edges."""
    rng = random.Random(seed)
    e = {}
    for _ in range(2):
        order = list(range(n))
        rng.shuffle(order)
        for i in range(n):
            a, b = order[i], order[(i + 1) % n]
            if a != b:
                e[(min(a, b), max(a, b))] = 1
    return n, _make_even(n, e)


def port_cliques(n, ports=None):
    """Two cliques joined only by paths of two edges through port vertices
    that take the highest labels: no cycle of three or four crosses from
    one clique to the other, so a question about a last edge into a port
    is a search, and its row side expands the whole untouched clique on
    the far side before it meets the other."""
    if ports is None:
        ports = max(8, n // 50)
    k = (n - ports) // 2
    e = {}
    _add_clique(e, 0, k)
    _add_clique(e, k, k)
    for j in range(ports):
        p = 2 * k + j
        e[(j % k, p)] = 1
        e[(k + (j * 7) % k, p)] = 1
    return 2 * k + ports, _make_even(2 * k + ports, e)


def _room(degree):
    """The slots a list reserved for `degree` entries takes, one more for
    its vertex: the bridge test's weight of it."""
    return degree + degree // 7 + 8 + 1


def _sparse_beside_clique(n, over, seed=13):
    """A sparse random graph (as sparse-even's) with a clique on the
    highest labels joined to it by two edges; the clique just large
    enough that the lists' room passes 8 (floor(log2 n) + 1) slots a
    vertex (`over`), or just not."""
    levels = n.bit_length()
    bound = 8 * levels * n
    k = 3
    while True:
        s = n - k
        room = s * _room(4) + 2 + k * _room(k - 1)
        if room > (1.05 if over else 0.95) * bound:
            break
        k += 2
    e = _random_edges(random.Random(seed), s, 2 * s)
    _add_clique(e, s, k)
    e[(0, s)] = 1
    e[(1, s)] = 1
    return n, _make_even(n, e)


def sparse_clique_over(n):
    """The walk's questions in the sparse part are searches, as in
    sparse-even, but the graph as a whole does not count as sparse, so
    the forest comes in only once they have spent their budget."""
    return _sparse_beside_clique(n, True)


def sparse_clique_under(n):
    """The same just below the bound: the forest comes in after the first
    searches and answers the clique's questions too, which short cycles
    would settle for less."""
    return _sparse_beside_clique(n, False)

def matched_cliques(n, seed=14):
    """A sparse random graph (as sparse-even's) on the lowest labels, joined
    by two edges to two cliques that a perfect matching joins, each
    vertex matched to the one half a clique's labels on: the cliques make
    one core once the forest is built, and a matching edge lies on no
    cycle of three, its cycles of four only through the far end of the
    other clique, beyond a look's words, so each is an edge search inside
    the core: the term that has only its budget."""
    s = n * 3 // 10
    k = (n - s) // 2
    e = _random_edges(random.Random(seed), s, 2 * s)
    _add_clique(e, s, k)
    _add_clique(e, s + k, k)
    for i in range(k):
        e[(s + i, s + k + (i + k // 2) % k)] = 1
    e[(0, s)] = 1
    e[(1, s)] = 1
    return s + 2 * k, _make_even(s + 2 * k, e)


FAMILIES = {
    "complete": (complete, 2001),
    "random-half": (random_even, 2000),
    "two-cliques": (two_cliques, 1001),
    "torus": (torus, 50),
    "path": (path, 3000),
    "sparse-even": (sparse_even, 2500),
    "cycle-triangles": (cycle_triangles, 2500),
    "complete-threes": (complete_threes, 2001),
}

# The same families at the vertex bound: the argument to each maker, so
# that every one of them has a trail (the complete graphs an odd number of
# vertices, the two cliques odd ones) and comes near 5000 vertices.
AT_BOUND = {
    "complete": 4999,
    "random-half": 5000,
    "two-cliques": 2499,
    "torus": 70,
    "path": 5000,
    "sparse-even": 5000,
    "cycle-triangles": 5000,
    "complete-threes": 4999,
}

# The families that go after the worst case, each at the vertex bound and
# at a middle size.
HARD = {
    "complete-bipartite": complete_bipartite,
    "bipartite-threes": bipartite_threes,
    "all-wide": all_wide,
    "random-wide": random_wide,
    "ring-of-cliques": ring_of_cliques,
    "plane-incidence": plane_incidence,
    "hubs": hubs,
    "clique-path": clique_path,
    "triangle-chain": triangle_chain,
    "hub-leaves": hub_leaves,
    "pentagon-chain": pentagon_chain,
    "blob-pair": blob_pair,
    "cactus-tree": cactus_tree,
    "sparse-threes": sparse_threes,
    "ladder": ladder,
    "mesh": mesh,
    "gated-ring": gated_ring,
    "regular-girth-five": regular_girth_five,
    "random-quartic": random_quartic,
    "port-cliques": port_cliques,
    "sparse-clique-over": sparse_clique_over,
    "sparse-clique-under": sparse_clique_under,
    "matched-cliques": matched_cliques,
}
HARD_SIZES = (2500, 5000)


def dialogue_input(n, entries, answer="n"):
    """The bytes a user would type: the count, the upper triangle row by row,
    and the answer to the closing question."""
    parts = [f"{n}\n"]
    for i in range(n):
        row = ["%d\n" % entries.get((i, j), 0) for j in range(i + 1, n)]
        parts.append("".join(row))
    parts.append(answer + "\n")
    return "".join(parts).encode()
