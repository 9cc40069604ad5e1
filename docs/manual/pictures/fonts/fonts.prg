"CHANGEFONT(face, size, style): the three faces installed with Varnel,
 sizes in points, and the style bits 1 italic, 2 underline and 4 strike-out.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(0, 0, 480, 360);
line(face, size, style, y) := {
  CHANGEFONT(face, size, style);
  MOVETO(20, y);
  PRINTF("%s", face + ANYTOS(", %ld", size) + ANYTOS(", %ld", style))};
line("DejaVu Sans", 12, 0, 20);
line("DejaVu Serif", 12, 0, 50);
line("DejaVu Sans Mono", 12, 0, 80);
line("DejaVu Sans", 12, 1, 110);
line("DejaVu Sans", 12, 2, 140);
line("DejaVu Sans", 12, 4, 170);
line("DejaVu Sans", 12, 3, 200);
line("DejaVu Sans", 8, 0, 230);
line("DejaVu Sans", 18, 0, 255);
line("DejaVu Sans", 24, 0, 290)
