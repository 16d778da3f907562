#!/usr/bin/env python3
"""Give the example jacket's interface files the pile elements of its README.

    python3 scripts/jacket_example_files.py [EXAMPLE-DIR]

Rewrites JACKETT1.FEM (the pile input interface file) and JACKETM21.VRX (the
matrix interface file) of EXAMPLE-DIR (default examples/jacket4-superstructure)
in place, with every pile divided, from its head down, into the segments of
SEGMENTS below (the element lengths of the README's "Element lengths": 1 m
over the 5 m above the mudline, 0.1 m over the upper 5 m in the soil,
0.25 m to 15 m below the mudline, 1 m to the tip; 115 elements a pile).

What is kept and what is made anew:
- JACKETT1.FEM: every card but the piles' nodes and elements stays as it is,
  in its place. The nodes and elements that belong to no pile (the
  superstructure's) must come first in the file and keep their internal and
  external numbers. Each pile (a type-6 concept: the element concept of its
  list A, the head concept of its list B) gets its nodes anew from its head
  node to its tip along the line between them, then the next pile's;
  external node numbers go on from the largest of the superstructure's, and
  the elements likewise, each with the material and section (GELREF1) of
  the pile's first element. The SCONMESH cards of the element and head
  concepts list the new elements and head node.
- JACKETM21.VRX: the superelement (the first type-70 GELMNT1) keeps its
  connection nodes (the nodes before the pile nodes: its node list holds the
  connection nodes, then every node of every pile, in the pile input
  interface file's order) with their numbers, coordinates, stiffness blocks
  (AMDSTIFF) and loads (AMDLOAD); the pile nodes are made anew at the new
  nodes of the piles. The superstructure's stiffness belongs to the
  connection nodes only: the pile nodes get no AMDSTIFF block (a non-zero
  block of a pile node in the file is refused).
The files are written as the finite-element programs write them (card name
in columns 1-8, numbers in fields of 16 columns as %16.8E, four a line). A
file already divided so gives the same file again. Python 3, standard
library only. Exit code 0 when both files were written, 1 with a message on
stderr otherwise (nothing is written then).
"""
import math
import os
import sys

# The pile's segments from its head down: (length in m, elements).
SEGMENTS = [(5.0, 5), (5.0, 50), (10.0, 40), (20.0, 20)]
# The text cards and how many text lines follow them (DATE: its value 3).
TEXT_CARDS = {"TDSCONC": 1, "TDLOAD": 1}


class Refusal(Exception):
    pass


class Card:
    def __init__(self, name, values, lines, texts):
        self.name = name
        self.values = values
        self.lines = lines  # the card's lines of numbers as read
        self.texts = texts  # the text lines that follow them


def numbers(lines):
    """The numbers of a card's lines: fields of 16 columns from column 9."""
    values = []
    for text in lines:
        body = text[8:].rstrip()
        for c in range(0, len(body), 16):
            field = body[c:c + 16].strip()
            if field:
                values.append(float(field))
    return values


def read_cards(path):
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    cards = []
    k = 0
    while k < len(lines):
        line = lines[k]
        name = line[:8].strip()
        if not name:
            raise Refusal("%s line %d: a continuation line without its card" % (path, k + 1))
        own = [line]
        k += 1
        if name == "DATE" or name in TEXT_CARDS:
            # one line of four numbers, then the text lines
            values = numbers(own)
            ntext = int(values[2]) if name == "DATE" else TEXT_CARDS[name]
            texts = lines[k:k + ntext]
            k += ntext
        else:
            while k < len(lines) and lines[k][:8].strip() == "" and lines[k].strip() != "":
                own.append(lines[k])
                k += 1
            values = numbers(own)
            texts = []
        cards.append(Card(name, values, own, texts))
    return cards


def card_lines(name, values):
    fields = ["%16.8E" % (v + 0.0) for v in values]
    lines = []
    for c in range(0, len(fields), 4):
        lines.append((name if c == 0 else "").ljust(8) + "".join(fields[c:c + 4]))
    return lines


def write(path, lines):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    return tmp


def pile_nodes(head, tip):
    length = math.dist(head, tip)
    total = sum(s for s, _ in SEGMENTS)
    if abs(length - total) > 1e-6 * total:
        raise Refusal("a pile of %.6g m: the segments are %.6g m" % (length, total))
    unit = [(t - h) / length for h, t in zip(head, tip)]
    points = [tuple(head)]
    start = 0.0
    for seg, n in SEGMENTS:
        for i in range(1, n + 1):
            s = start + seg * i / n
            points.append(tuple(round(h + u * s, 9) + 0.0 for h, u in zip(head, unit)))
        start += seg
    points[-1] = tuple(tip)
    return points


def fem(cards):
    nodes = [c for c in cards if c.name == "GNODE"]
    coords = {int(c.values[0]): c.values[1:4] for c in cards if c.name == "GCOORD"}
    elements = [c for c in cards if c.name == "GELMNT1"]
    refs = {int(c.values[0]): c for c in cards if c.name == "GELREF1"}
    concepts = [c for c in cards if c.name == "SCONCEPT"]
    meshes = {int(c.values[1]): c for c in cards if c.name == "SCONMESH"}
    ends = {int(e.values[1]): (int(e.values[4]), int(e.values[5])) for e in elements}
    piles = []  # (element concept, head concept, [elements], [nodes])
    for c in concepts:
        v = c.values
        if int(v[2]) != 6:
            continue
        n, m = int(v[5]), int(v[6])
        if n != 1 or m < 1:
            raise Refusal("pile concept %d: one element concept and a head concept expected" % int(v[1]))
        element_concept, head_concept = int(v[7]), int(v[7 + n])
        mesh = meshes[element_concept].values
        if int(mesh[2]) != 1 or int(mesh[3]) != 2:
            raise Refusal("concept %d: one group of elements expected" % element_concept)
        members = [int(x) for x in mesh[5:5 + int(mesh[4])]]
        head = int(meshes[head_concept].values[5])
        chain = [head]
        left = set(members)
        while left:
            step = [e for e in left if chain[-1] in ends[e]]
            if len(step) != 1:
                raise Refusal("pile concept %d: its elements are not one line from the head" % int(v[1]))
            a, b = ends[step[0]]
            chain.append(b if a == chain[-1] else a)
            left.discard(step[0])
        piles.append((element_concept, head_concept, members, chain))
    pile_node_set = {n for p in piles for n in p[3]}
    pile_element_set = {e for p in piles for e in p[2]}
    own_nodes = [c for c in nodes if int(c.values[1]) not in pile_node_set]
    own_elements = [c for c in elements if int(c.values[1]) not in pile_element_set]
    if [int(c.values[1]) for c in own_nodes] != list(range(1, len(own_nodes) + 1)) or \
            [int(c.values[1]) for c in own_elements] != list(range(1, len(own_elements) + 1)):
        raise Refusal("the superstructure's nodes and elements must come before the piles'")

    new_nodes = [(c.values[0], c.values[1], coords[int(c.values[1])]) for c in own_nodes]
    new_elements = [(c.values, refs[int(c.values[1])].values) for c in own_elements]
    next_node = max(c.values[0] for c in own_nodes) + 1
    next_element = max(c.values[0] for c in own_elements) + 1
    meshes_new = {}
    pile_points = []
    for element_concept, head_concept, members, chain in piles:
        points = pile_nodes(coords[chain[0]], coords[chain[-1]])
        pile_points.append((points, [coords[n] for n in chain]))
        ref = refs[members[0]].values
        first = len(new_nodes) + 1
        for p in points:
            new_nodes.append((next_node, len(new_nodes) + 1, p))
            next_node += 1
        listed = []
        for i in range(len(points) - 1):
            internal = len(new_elements) + 1
            new_elements.append(([next_element, internal, 15, 0, first + i, first + i + 1],
                                 [internal] + list(ref[1:])))
            next_element += 1
            listed.append(internal)
        meshes_new[element_concept] = [5 + len(listed), element_concept, 1, 2, len(listed)] + listed
        meshes_new[head_concept] = [6, head_concept, 1, 1, 1, first]

    out = []
    done = set()
    for c in cards:
        if c.name in ("GNODE", "GCOORD", "GELMNT1", "GELREF1"):
            key = "GELMNT1" if c.name == "GELREF1" else c.name
            if key in done:
                continue
            done.add(key)
            if c.name == "GNODE":
                for ext, internal, _ in new_nodes:
                    out += card_lines("GNODE", [ext, internal, 6, 123456])
            elif c.name == "GCOORD":
                for _, internal, p in new_nodes:
                    out += card_lines("GCOORD", [internal] + list(p))
            else:
                for values, ref in new_elements:
                    out += card_lines("GELMNT1", values)
                    out += card_lines("GELREF1", ref)
        elif c.name == "SCONMESH" and int(c.values[1]) in meshes_new:
            out += card_lines("SCONMESH", meshes_new[int(c.values[1])])
        else:
            out += c.lines + c.texts
    return out, pile_points


def vrx(cards, pile_points):
    super_card = next((c for c in cards if c.name == "GELMNT1" and int(c.values[2]) == 70), None)
    if super_card is None:
        raise Refusal("no superelement (GELMNT1 of type 70)")
    listed = []
    for x in super_card.values[4:]:
        if x == 0:
            break
        listed.append(int(x))
    coords = {int(c.values[0]): c.values[1:4] for c in cards if c.name == "GCOORD"}
    gnode = {int(c.values[1]): c.values[0] for c in cards if c.name == "GNODE"}
    old_pile = [p for _, old in pile_points for p in old]
    nconn = len(listed) - len(old_pile)
    if nconn < 1:
        raise Refusal("the superelement lists fewer nodes than the piles have")
    for node, p in zip(listed[nconn:], old_pile):
        if math.dist(coords[node], p) > 1e-6:
            raise Refusal("superelement node %d does not stand at its pile node" % node)
    connection = listed[:nconn]
    if connection != list(range(1, nconn + 1)):
        raise Refusal("the connection nodes must be nodes 1 to %d of the file" % nconn)
    for c in cards:
        if c.name == "AMDSTIFF" and max(c.values[2], c.values[3]) > nconn and any(c.values[5:]):
            raise Refusal("a stiffness block of a pile node")
    nodes = [(gnode[n], n, coords[n]) for n in connection]
    next_ext = max(gnode[n] for n in connection) + 1
    for points, _ in pile_points:
        for p in points:
            nodes.append((next_ext, len(nodes) + 1, p))
            next_ext += 1
    element = list(super_card.values[:4]) + [n for _, n, _ in nodes]

    out = []
    done = set()
    for c in cards:
        if c.name in ("GNODE", "GCOORD"):
            if c.name in done:
                continue
            done.add(c.name)
            for ext, internal, p in nodes:
                out += card_lines(c.name, [ext, internal, 6, 123456] if c.name == "GNODE" else [internal] + list(p))
        elif c is super_card:
            out += card_lines("GELMNT1", element)
        elif c.name == "AMDSTIFF" and max(c.values[2], c.values[3]) > nconn:
            continue
        else:
            out += c.lines + c.texts
    return out


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    example = argv[1] if len(argv) > 1 else os.path.join(root, "examples", "jacket4-superstructure")
    fem_path = os.path.join(example, "JACKETT1.FEM")
    vrx_path = os.path.join(example, "JACKETM21.VRX")
    try:
        fem_lines, pile_points = fem(read_cards(fem_path))
        vrx_lines = vrx(read_cards(vrx_path), pile_points)
    except (Refusal, OSError, ValueError, KeyError, IndexError) as error:
        print("jacket_example_files: %s" % error, file=sys.stderr)
        return 1
    tmp_fem = write(fem_path, fem_lines)
    tmp_vrx = write(vrx_path, vrx_lines)
    os.replace(tmp_fem, fem_path)
    os.replace(tmp_vrx, vrx_path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
