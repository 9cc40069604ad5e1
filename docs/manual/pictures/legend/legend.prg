"A legend: a framed box with a short line of each curve's colour and its
 name beside it, the text moved up half its size so that it is centred on
 the line.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 2.2, 6.4, -1.3);
"World lengths of n units across and up; a point is 24000 / 600 * 96 / 72
 units.";
across(n) := {n * 6.4 / 24000};
up(n) := {n * 3.5 / 18000};
point := 24000 / 600.0 * 96 / 72;
size := 12;
row := size * point * 1.6;
CHANGEFONT("DejaVu Sans", size, 0);
curve(r, g, b, phase) := {
  FGRCOLOR(r, g, b);
  PENSIZE(2);
  x := 0.0;
  MOVETO(x, SIN(x + phase));
  WHILE({x < 6.4}, {x := x + 0.04; LINETO(x, SIN(x + phase))})};
entry(r, g, b, k, name) := {
  y := 2 - up(row * (k + 0.75));
  FGRCOLOR(r, g, b);
  PENSIZE(2);
  MOVETO(4.3, y);
  LINETO(4.3 + across(1200), y);
  FGRCOLOR(0, 0, 0);
  MOVETO(4.3 + across(1500), y + up(size * point / 2));
  PRINTF("%s", name)};
curve(0, 94, 184, 0);
curve(214, 60, 40, 1.57);
entry(0, 94, 184, 0, "sin x");
entry(214, 60, 40, 1, "cos x");
FGRCOLOR(70, 70, 70);
PENSIZE(1);
MOVETO(4.1, 2);
LINETO(6.2, 2);
LINETO(6.2, 2 - up(row * 2.5));
LINETO(4.1, 2 - up(row * 2.5));
LINETO(4.1, 2)
