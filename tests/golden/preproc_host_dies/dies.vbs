# A line filter that ends after its second line, as a broken pre-processor would.
import sys
for n, line in enumerate(sys.stdin, 1):
    if n > 2:
        sys.exit(0)
    print(line.rstrip("\n"), flush=True)
