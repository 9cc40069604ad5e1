"Dashed lines: a line from (xa, ya) to (xb, yb) cut into n dashes, each
 followed by a gap half as long.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 6, 8, 0);
dashed(xa, ya, xb, yb, n) := {
  k := 0;
  WHILE({k < n}, {
    from := k / (n - 1.0 / 3);
    to := (k + 2.0 / 3) / (n - 1.0 / 3);
    MOVETO(xa + (xb - xa) * from, ya + (yb - ya) * from);
    LINETO(xa + (xb - xa) * to, ya + (yb - ya) * to);
    k := k + 1})};
dashed(0.5, 5, 7.5, 5, 20);
FGRCOLOR(214, 60, 40);
PENSIZE(2);
dashed(0.5, 4, 7.5, 4, 10);
FGRCOLOR(0, 94, 184);
dashed(0.5, 0.5, 7.5, 3.5, 30);
FGRCOLOR(20, 140, 70);
PENSIZE(1);
dashed(1, 0.5, 1, 3.5, 8)
