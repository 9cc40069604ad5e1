"Filled bars. There is no fill function: a bar is made of upright lines
 closer together than the pen is wide, and an outline is drawn over it.
 The lines keep a pen width (1.5 points, 80 units) inside the outline.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(-0.5, 10.5, 6.5, -0.5);
"World lengths of 80 units of the area, across and up.";
inx := 80 * 7 / 24000.0;
iny := 80 * 11 / 18000.0;
bar(left, right, height) := {
  FGRCOLOR(137, 180, 222);
  PENSIZE(1.5);
  x := left + inx;
  WHILE({x < right - inx}, {MOVETO(x, iny); LINETO(x, height - iny); x := x + inx / 2});
  MOVETO(right - inx, iny);
  LINETO(right - inx, height - iny);
  FGRCOLOR(34, 84, 140);
  PENSIZE(1);
  MOVETO(left, 0);
  LINETO(left, height);
  LINETO(right, height);
  LINETO(right, 0)};
marks[0] := 4;
marks[1] := 7;
marks[2] := 9;
marks[3] := 6;
marks[4] := 2;
marks[5] := 5;
k := 0;
WHILE({k < 6}, {bar(k + 0.15, k + 0.85, marks[k]); k := k + 1});
FGRCOLOR(0, 0, 0);
MOVETO(-0.2, 0);
LINETO(6.2, 0)
