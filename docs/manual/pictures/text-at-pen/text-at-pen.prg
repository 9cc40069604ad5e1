"A text's top left corner is at the pen (the red marks), and the pen stays
 there: the line drawn after the text starts at the same point, and a second
 text lies on top of the first.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 0, 480, 360);
CHANGEFONT("DejaVu Sans", 16, 0);
mark(x, y) := {
  FGRCOLOR(214, 60, 40);
  MOVETO(x - 12, y);
  LINETO(x + 12, y);
  MOVETO(x, y - 12);
  LINETO(x, y + 12);
  FGRCOLOR(0, 0, 0)};
mark(60, 60);
MOVETO(60, 60);
PRINTF("%s", "PRINTF at (60, 60)");
LINETO(400, 160);
mark(60, 250);
MOVETO(60, 250);
PRINT("text");
PRINT(12.5)
