"A clip window of 300 by 200 units in a picture of 480 by 360 pixels: the
 area is scaled up to 480 by 320 pixels, but BGRCOLOR fills only the 300 by
 200 pixels that the clip window's numbers give.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 300, 200);
WINDOWEXT(0, 0, 300, 200);
CHANGEFONT("DejaVu Sans", 12, 0);
BGRCOLOR(255, 244, 214);
FGRCOLOR(0, 94, 184);
MOVETO(0, 0);
LINETO(299, 0);
LINETO(299, 199);
LINETO(0, 199);
LINETO(0, 0);
LINETO(299, 199);
FGRCOLOR(0, 0, 0);
MOVETO(10, 150);
PRINTF("%s", "the area: 300 by 200 units")
