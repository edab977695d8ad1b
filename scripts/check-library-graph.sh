#!/usr/bin/env bash
# Reads the symbols of the game's built static libraries with nm and prints which library needs
# which (a symbol undefined in A and defined in B makes A need B). Exits 1 when the graph has a
# cycle, naming the libraries on it, so that a library can always be linked and tested with only
# the ones below it, or when one library's definition would replace another's at link time (a
# strong symbol over a weak one of the same name).
#
#   scripts/check-library-graph.sh [BUILD_DIR]    every libzur_*.a below BUILD_DIR/src (build)
#   scripts/check-library-graph.sh LIBRARY.a...   just these (CTest passes the current targets,
#                                                 so that an archive left by an older layout
#                                                 does not count)
set -euo pipefail

if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
if [ $# -gt 0 ] && [[ $1 == *.a ]]; then
  archives=("$@")
else
  build_dir=${1:-build}
  mapfile -t archives < <(find "$build_dir/src" -name 'libzur_*.a' | sort)
fi
if [ ${#archives[@]} -eq 0 ]; then
  echo "no libzur_*.a under ${build_dir:-?}/src: build the game first" >&2
  exit 2
fi

command -v nm >/dev/null || { echo "nm (binutils) is needed" >&2; exit 2; }

symbols=$(mktemp)
edges=$(mktemp)
trap 'rm -f "$symbols" "$edges"' EXIT
# One line per symbol: library, D (defined), W (defined weak: inline functions, templates) or U
# (undefined), name.
for archive in "${archives[@]}"; do
  library=$(basename "$archive" .a)
  library=${library#lib}
  nm --defined-only --format=posix "$archive" 2>/dev/null |
    awk -v lib="$library" 'NF >= 2 && $2 ~ /^[TDBRCSGI]$/ { print lib, "D", $1 }
                           NF >= 2 && $2 ~ /^[VWu]$/ { print lib, "W", $1 }'
  nm --undefined-only --format=posix "$archive" 2>/dev/null |
    awk -v lib="$library" 'NF >= 2 && $2 == "U" { print lib, "U", $1 }'
done | sort -u >"$symbols"

awk '
  $2 == "D" { definers[$3] = definers[$3] " " $1; defined[$1 SUBSEP $3] = 1 }
  $2 == "W" { weak[$3] = weak[$3] " " $1; defined[$1 SUBSEP $3] = 1 }
  $2 == "U" { wanted[++count] = $1 SUBSEP $3 }
  END {
    for (symbol in weak) {
      if (symbol in definers) {
        print "overridden at link time: " symbol " (weak in" weak[symbol] ", strong in" \
              definers[symbol] ")" > "/dev/stderr"
        overridden = 1
      }
    }
    if (overridden) exit 1
    for (i = 1; i <= count; ++i) {
      split(wanted[i], parts, SUBSEP)
      library = parts[1]; symbol = parts[2]
      # A library that defines the symbol itself needs nobody for it.
      if ((library SUBSEP symbol) in defined) continue
      # A strong symbol of several libraries (one Direct3D form chosen at link time) makes it
      # need each. An inline function emitted weak in several libraries needs none of them.
      n = split(definers[symbol], owners, " ")
      if (n == 0) {
        n = split(weak[symbol], owners, " ")
        if (n > 1) continue
      }
      for (k = 1; k <= n; ++k) edge[library SUBSEP owners[k]] = 1
    }
    for (pair in edge) {
      split(pair, ends, SUBSEP)
      print ends[1], ends[2]
    }
  }' "$symbols" | sort >"$edges"

echo "library needs:"
awk '{ needs[$1] = needs[$1] " " $2 } END { for (l in needs) print "  " l ":" needs[l] }' \
  "$edges" | sort

# Depth-first search for a cycle over the edges.
awk '
  { next_of[$1] = next_of[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
  function visit(node,    n, i, targets) {
    state[node] = 1
    path[++depth] = node
    n = split(next_of[node], targets, " ")
    for (i = 1; i <= n; ++i) {
      if (state[targets[i]] == 1) {
        line = targets[i]
        for (j = depth; j >= 1 && path[j] != targets[i]; --j) line = path[j] " -> " line
        print "cycle: " targets[i] " -> " line
        found = 1
      } else if (state[targets[i]] == 0) {
        visit(targets[i])
      }
    }
    --depth
    state[node] = 2
  }
  END {
    for (node in nodes) if (state[node] == 0) visit(node)
    exit found ? 1 : 0
  }' "$edges" && { echo "no cycle"; exit 0; }
exit 1
