"Lines of the pen widths 0, 0.5, 1, 2, 4, 8 and 16 points, each labelled.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 0, 480, 360);
CHANGEFONT("DejaVu Sans", 12, 0);
widths[0] := 0.0;
widths[1] := 0.5;
widths[2] := 1.0;
widths[3] := 2.0;
widths[4] := 4.0;
widths[5] := 8.0;
widths[6] := 16.0;
k := 0;
WHILE({k < 7}, {
  y := 30 + k * 45;
  PENSIZE(widths[k]);
  MOVETO(120, y);
  LINETO(440, y);
  MOVETO(20, y - 8);
  PRINTF("%s", ANYTOS("PENSIZE(%1.1lf)", widths[k]));
  k := k + 1})
