"FGRCOLOR(red, green, blue) colours the lines and texts drawn after it.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 0, 480, 360);
CHANGEFONT("DejaVu Sans", 14, 0);
PENSIZE(6);
swatch(r, g, b, y) := {
  FGRCOLOR(r, g, b);
  MOVETO(40, y);
  LINETO(200, y);
  MOVETO(230, y - 9);
  PRINTF("%s", "FGRCOLOR(" + ANYTOS("%ld", r) + ", " + ANYTOS("%ld", g) + ", "
                + ANYTOS("%ld", b) + ")")};
swatch(0, 0, 0, 40);
swatch(214, 60, 40, 100);
swatch(20, 140, 70, 160);
swatch(0, 94, 184, 220);
swatch(150, 150, 150, 280)
