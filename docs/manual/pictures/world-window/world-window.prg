"An area of 24000 by 18000 units whose corners are the world points (-4, 3)
 at the top left and (4, -3) at the bottom right: y grows upward.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(-4, 3, 4, -3);
CHANGEFONT("DejaVu Sans", 12, 0);
FGRCOLOR(150, 150, 150);
MOVETO(-4, 0);
LINETO(4, 0);
MOVETO(0, -3);
LINETO(0, 3);
FGRCOLOR(0, 94, 184);
PENSIZE(2);
x := -3.0;
MOVETO(x, x * x / 2 - 2);
WHILE({x < 3}, {x := x + 0.05; LINETO(x, x * x / 2 - 2)});
FGRCOLOR(0, 0, 0);
MOVETO(-3.9, 2.9);
PRINTF("%s", "(-4, 3)");
MOVETO(3.1, -2.5);
PRINTF("%s", "(4, -3)");
MOVETO(0.1, 2.9);
PRINTF("%s", "y");
MOVETO(3.7, -0.1);
PRINTF("%s", "x");
MOVETO(1.2, 2.5);
PRINTF("%s", "y = x * x / 2 - 2")
