# A line filter run by the script host (here python3): each line upper-cased, LIN written as G01.
import sys
for line in sys.stdin:
    print(line.rstrip("\n").upper().replace("LIN", "G01"), flush=True)
