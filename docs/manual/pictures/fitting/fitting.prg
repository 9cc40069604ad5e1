"An area twice as wide as high in a picture of 4 by 3: it fills the width,
 from the top left corner down, and keeps its proportions.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 20000, 10000);
WINDOWEXT(-2, 1, 2, -1);
CHANGEFONT("DejaVu Sans", 12, 0);
FGRCOLOR(0, 94, 184);
MOVETO(-1.99, 0.99);
LINETO(1.99, 0.99);
LINETO(1.99, -0.99);
LINETO(-1.99, -0.99);
LINETO(-1.99, 0.99);
t := 0.0;
MOVETO(0.8, 0);
WHILE({t < 6.3}, {t := t + 0.05; LINETO(0.8 * COS(t), 0.8 * SIN(t))});
FGRCOLOR(0, 0, 0);
MOVETO(-1.9, 0.9);
PRINTF("%s", "CLIPWINDOW(0, 0, 20000, 10000)");
MOVETO(-1.9, 0.7);
PRINTF("%s", "WINDOWEXT(-2, 1, 2, -1)")
