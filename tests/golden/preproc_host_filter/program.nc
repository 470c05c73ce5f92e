g0 x0. y0.
lin x10. y5. f100.
g0 x20.
lin x30. y-5.
m30
