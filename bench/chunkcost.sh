#!/bin/sh
# chunkcost.sh BUILD_TREE
# Counts with callgrind the instructions that one chunk of 80 bytes costs the connect window once
# its status text is full, and how many of them are the label's own copy in setText().
set -eu
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
chunks=$(valgrind --tool=callgrind --toggle-collect='*feedChunks*' --callgrind-out-file="$out" \
    "$build/bench/chunk_cost" 2> /dev/null)
callgrind_annotate --inclusive=yes --threshold=100 "$out" | awk -v chunks="$chunks" '
    { gsub(",", "", $1) }
    /PROGRAM TOTALS/ { total = $1 }
    /ewidget.cpp:eWidget::setText/ { label = $1 }
    END {
        k = 1000 * chunks
        printf "per chunk: %.1f K instructions, %.1f K in the window frame, %.1f K in setText\n",
            total / k, (total - label) / k, label / k
    }'
