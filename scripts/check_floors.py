#!/usr/bin/env python3
"""Holds the game's includes to its floors: a file of game/F may include game/G only when the
library of G is among those game/CMakeLists.txt lists for F, directly or through them. Prints
the include figures and exits 1 naming each include that reaches past its floor."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GAME = ROOT / "game"
MODULE = re.compile(r"project_module\(\s*game_(\w+)\s+(\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/(\w+)/', re.M)


def floors():
    text = (GAME / "CMakeLists.txt").read_text()
    listed = {}
    for name, folder, deps in MODULE.findall(text):
        listed[folder] = [d[len("game_"):] for d in deps.split() if d.startswith("game_")]
    return listed


def reach(listed):
    closure = {}

    def below(folder, seen=()):
        if folder in seen:
            sys.exit(f"game/CMakeLists.txt: the floors go round through {folder}")
        if folder not in closure:
            closure[folder] = set()
            for dep in listed.get(folder, []):
                closure[folder] |= {dep} | below(dep, seen + (folder,))
        return closure[folder]

    for folder in listed:
        below(folder)
    return closure


def main():
    listed = floors()
    allowed = reach(listed)
    problems = []
    edges = {}
    for path in sorted(GAME.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(GAME).parts[0]
        if folder not in listed:
            problems.append(f"{path.relative_to(ROOT)}: game/{folder}/ is no floor of game/CMakeLists.txt")
            continue
        for target in INCLUDE.findall(path.read_text()):
            if target == folder:
                continue
            edges[(folder, target)] = edges.get((folder, target), 0) + 1
            if target not in allowed[folder]:
                problems.append(f"{path.relative_to(ROOT)}: includes game/{target}/, above game/{folder}/")
    both_ways = sorted({tuple(sorted(pair)) for pair in edges if pair[::-1] in edges})
    print(f"game floors: {len(listed)}, include lines across folders {sum(edges.values())}, "
          f"folder pairs {len(edges)}, both ways {len(both_ways)}")
    for problem in problems:
        print(problem)
    return 1 if problems or both_ways else 0


if __name__ == "__main__":
    sys.exit(main())
