"Dots: a small cross of a wide pen, whose round ends make the dot. Its
 lines must be longer than one unit, or they are dropped, and longer than a
 pixel, or a wide pen draws nothing: 100 units (a pixel of a picture 240
 pixels wide) is enough.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 6, 8, 0);
"World lengths of 50 units across and up.";
dx := 50 * 8 / 24000.0;
dy := 50 * 6 / 18000.0;
dot(x, y, size) := {
  PENSIZE(size);
  MOVETO(x - dx, y);
  LINETO(x + dx, y);
  MOVETO(x, y - dy);
  LINETO(x, y + dy)};
FGRCOLOR(0, 94, 184);
x := 0.5;
WHILE({x < 7.6}, {dot(x, 3 + 2 * SIN(x), 6); x := x + 0.35});
FGRCOLOR(214, 60, 40);
k := 0;
WHILE({k < 6}, {dot(1 + k * 1.2, 0.7, 2 + k * 2); k := k + 1})
