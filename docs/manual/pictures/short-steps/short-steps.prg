"A clip window of only 120 by 90 units: a step of at most one unit across
 and down is dropped, and every point is rounded to a whole unit. The
 circle, drawn in 300 steps of 0.7 units, comes out as a polygon; of the
 ticks on the right, those 1 unit long are missing.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 120, 90);
WINDOWEXT(0, 0, 120, 90);
CHANGEFONT("DejaVu Sans", 12, 0);
t := 0.0;
MOVETO(75, 45);
WHILE({t < 6.3}, {t := t + 0.021; LINETO(40 + 35 * COS(t), 45 + 35 * SIN(t))});
k := 0;
WHILE({k < 8}, {
  MOVETO(90 + k * 3, 20);
  LINETO(90 + k * 3, 21);
  MOVETO(90 + k * 3, 40);
  LINETO(90 + k * 3, 42);
  k := k + 1});
MOVETO(88, 24);
PRINTF("%s", "1 unit");
MOVETO(88, 45);
PRINTF("%s", "2 units")
