#!/bin/sh
# A Scheme interpreter for the tests: appends every line it reads to the file named by its first
# argument and answers each with "#t". With a second argument N it ends without an answer when it
# reads its N-th line.
count=0
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$1"
  count=$((count + 1))
  if [ -n "$2" ] && [ "$count" -ge "$2" ]; then exit 0; fi
  printf '#t\n'
done
