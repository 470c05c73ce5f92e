%
o1000 (lower case words, as some controls accept them)
g0 x0 y0 z0
g1 x1.5 f10.
M30
%
