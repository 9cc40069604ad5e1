"Curves: the program of the Curves view. It draws the frame, the grid,
 the axes with their ticks and labels, every curve in its colour and with
 its pen, a legend with a piece of each curve and its name, and the title.

 The picture is a drawing area of 24000 by 18000 units (CLIPWINDOW), four
 by three like most pictures and windows, so that it fills them without a
 border. The world window (WINDOWEXT) makes the world the plane of the
 curves, with y growing upward and one unit as long across as up, so that
 a circle stays round; the margins and the legend are parts of that plane
 around the frame.";

CLEARVIEW(0);
graph.width := 24000;
graph.height := 18000;
CLIPWINDOW(0, 0, graph.width, graph.height);

"Sizes of texts. A point of a font is graph.point units of the drawing
 area: the picture scales fonts with its size, so that a picture 600 pixels
 wide shows them at their size in points on a screen of 96 pixels per inch.
 A font's size is the height of its letters' cell, ascent and descent
 together. Its letters all have the same width, a little over half that
 height, so a text's width follows from its length.";
graph.point := graph.width / 600.0 * 96 / 72;
graph.face := "DejaVu Sans Mono";
graph.charwidth(graph.size) := {graph.size * graph.point * 0.52};
graph.cellheight(graph.size) := {graph.size * graph.point};
graph.lineheight(graph.size) := {graph.cellheight(graph.size) * 1.2};
graph.textwidth(graph.text, graph.size) := {STRLEN(graph.text) * graph.charwidth(graph.size)};
graph.labelsize := 12;
graph.notesize := 10;
graph.titlesize := 18;

"The colours: dark grey lines and texts, a light grid, grey axes; each
 curve has its own.";
graph.framecolour(graph.unused) := {FGRCOLOR(70, 70, 70)};
graph.gridcolour(graph.unused) := {FGRCOLOR(222, 226, 232)};
graph.axiscolour(graph.unused) := {FGRCOLOR(150, 150, 150)};
graph.textcolour(graph.unused) := {FGRCOLOR(30, 30, 30)};
graph.notecolour(graph.unused) := {FGRCOLOR(110, 110, 110)};
graph.curvecolour(graph.k) := {
  graph.c := cv.colours[graph.k];
  FGRCOLOR(graph.c - graph.c / 256 * 256, graph.c / 256 - graph.c / 65536 * 256,
           graph.c / 65536)};

"A text at a point of the drawing area given in units from its top-left
 corner, before the world window is set.";
graph.sayat(graph.left, graph.top, graph.text) := {
  MOVETO(graph.left, graph.top);
  PRINTF("%s", graph.text)};

"Names longer than this are cut in the legend, so that it leaves room for
 the curves.";
graph.longestname := 28;
graph.shortname(graph.s) := {
  IF(STRLEN(graph.s) <= graph.longestname, {graph.s}, {
    STRMID(graph.s, 0, graph.longestname - 3) + "..."})};


"--- Where the frame lies --------------------------------------------";

"The legend's width follows from its longest line.";
graph.short(graph.v) := {IF(VALID(graph.v) == -1, {cv.show(graph.v)}, {ANYTOS("%1.4lg", graph.v)})};
graph.note(graph.k) := {
  "t from " + graph.short(cv.froms[graph.k]) + " to " + graph.short(cv.tos[graph.k])};
graph.legendwidth(graph.unused) := {
  graph.widest := 0;
  graph.k := 0;
  WHILE({graph.k < cv.count}, {
    graph.widest := MAX(graph.widest,
                        graph.textwidth(graph.shortname(cv.names[graph.k]), graph.labelsize));
    graph.widest := MAX(graph.widest, graph.textwidth(graph.note(graph.k), graph.notesize));
    graph.k := graph.k + 1});
  graph.widest + 1700};

"The labels of the ticks: fixed decimals as the step needs them, or the
 exponent form for numbers too long for them.";
graph.labelformat(graph.step, graph.biggest) := {
  graph.places := cv.decimalsof(graph.step);
  IF((graph.biggest < 1e7) && (graph.places <= 6), {
    "%1." + ANYTOS("%ld", graph.places) + "lf"}, {
    graph.places := TRUNC(LOG10(graph.biggest)) - TRUNC(LOG10(graph.step) + cv.slack);
    "%1." + ANYTOS("%ld", MAX(0, MIN(graph.places, 12))) + "le"})};
graph.label(graph.v) := {
  ANYTOS(graph.format, IF(ABS(graph.v) < graph.step * 0.000001, 0.0, graph.v + 0.0))};

"1, 2 or 5 times a power of ten, near raw.";
graph.nicestep(graph.raw) := {
  graph.power := POW(10, TRUNC(LOG10(graph.raw) + cv.slack));
  graph.ratio := graph.raw / graph.power;
  graph.power * IF(graph.ratio < 1.5, 1, IF(graph.ratio < 3.5, 2, IF(graph.ratio < 7.5, 5, 10)))};

graph.ticklength := 180;
graph.gap := 160;

"The ticks of both axes for graph.step: tick k is at k * step.";
graph.ticks(graph.unused) := {
  graph.format := graph.labelformat(graph.step,
                                    MAX(MAX(ABS(graph.xlow), ABS(graph.xhigh)),
                                        MAX(ABS(graph.ylow), ABS(graph.yhigh))));
  graph.xfirst := -TRUNC(-graph.xlow / graph.step + cv.slack);
  graph.xlast := TRUNC(graph.xhigh / graph.step + cv.slack);
  graph.yfirst := -TRUNC(-graph.ylow / graph.step + cv.slack);
  graph.ylast := TRUNC(graph.yhigh / graph.step + cv.slack)};
graph.xlabelwide(graph.unused) := {
  graph.widest := 0;
  graph.k := graph.xfirst;
  WHILE({graph.k <= graph.xlast}, {
    graph.widest := MAX(graph.widest,
                        graph.textwidth(graph.label(graph.k * graph.step), graph.labelsize));
    graph.k := graph.k + 1});
  graph.widest};

"The curves' extent, from the main program, fills the frame in one
 direction and is widened in the other, so that a unit across is as long
 as a unit up. Both axes get the same ticks. The left margin holds the
 labels of the y axis, which are known only once the ticks are.";
graph.fitframe(graph.leftmargin) := {
  graph.left := graph.leftmargin;
  graph.right := graph.legendwidth(0) + 1600;
  graph.top := 2500;
  graph.bottom := 1700;
  graph.framewidth := graph.width - graph.left - graph.right;
  graph.frameheight := graph.height - graph.top - graph.bottom;
  graph.scale := MIN(graph.framewidth / (cv.xhigh - cv.xlow),
                     graph.frameheight / (cv.yhigh - cv.ylow));
  graph.xmiddle := (cv.xlow + cv.xhigh) / 2;
  graph.ymiddle := (cv.ylow + cv.yhigh) / 2;
  graph.xlow := graph.xmiddle - graph.framewidth / graph.scale / 2;
  graph.xhigh := graph.xmiddle + graph.framewidth / graph.scale / 2;
  graph.ylow := graph.ymiddle - graph.frameheight / graph.scale / 2;
  graph.yhigh := graph.ymiddle + graph.frameheight / graph.scale / 2;
  graph.step := graph.nicestep(MAX(graph.framewidth, graph.frameheight) / graph.scale / 8);
  graph.ticks(0);
  graph.tries := 0;
  WHILE({(graph.xlabelwide(0) + graph.charwidth(graph.labelsize) * 1.5 > graph.step * graph.scale)
         && (graph.tries < 4)}, {
    graph.step := graph.nicestep(graph.step * 1.8);
    graph.ticks(0);
    graph.tries := graph.tries + 1});
  graph.ylabelwide := 0;
  graph.k := graph.yfirst;
  WHILE({graph.k <= graph.ylast}, {
    graph.ylabelwide := MAX(graph.ylabelwide,
                            graph.textwidth(graph.label(graph.k * graph.step), graph.labelsize));
    graph.k := graph.k + 1});
  600 + graph.ylabelwide + graph.gap + graph.ticklength};
graph.placeframe(graph.unused) := {
  graph.needed := graph.fitframe(2400);
  IF(graph.needed > graph.left, {graph.fitframe(graph.needed)}, {0})};

"World lengths of a distance of u units of the drawing area.";
graph.units(graph.u) := {graph.u / graph.scale};

graph.setworld(graph.unused) := {
  WINDOWEXT(graph.xlow - graph.units(graph.left), graph.yhigh + graph.units(graph.top),
            graph.xhigh + graph.units(graph.right), graph.ylow - graph.units(graph.bottom))};

"A text whose top-left corner, or the middle of whose top edge, is at a
 point of the plane.";
graph.text(graph.x, graph.y, graph.s) := {MOVETO(graph.x, graph.y); PRINTF("%s", graph.s)};
graph.centred(graph.x, graph.y, graph.s, graph.size) := {
  graph.text(graph.x - graph.units(graph.textwidth(graph.s, graph.size) / 2), graph.y, graph.s)};

graph.line(graph.xa, graph.ya, graph.xb, graph.yb) := {
  MOVETO(graph.xa, graph.ya); LINETO(graph.xb, graph.yb)};


"--- The frame, the grid and the axes ---------------------------------";

graph.grid(graph.unused) := {
  graph.gridcolour(0);
  PENSIZE(0.75);
  graph.k := graph.xfirst;
  WHILE({graph.k <= graph.xlast}, {
    graph.line(graph.k * graph.step, graph.ylow, graph.k * graph.step, graph.yhigh);
    graph.k := graph.k + 1});
  graph.k := graph.yfirst;
  WHILE({graph.k <= graph.ylast}, {
    graph.line(graph.xlow, graph.k * graph.step, graph.xhigh, graph.k * graph.step);
    graph.k := graph.k + 1});
  graph.axiscolour(0);
  PENSIZE(1);
  IF((graph.xlow < 0) && (graph.xhigh > 0), {graph.line(0, graph.ylow, 0, graph.yhigh)}, {0});
  IF((graph.ylow < 0) && (graph.yhigh > 0), {graph.line(graph.xlow, 0, graph.xhigh, 0)}, {0})};

graph.frame(graph.unused) := {
  graph.framecolour(0);
  PENSIZE(1);
  MOVETO(graph.xlow, graph.ylow);
  LINETO(graph.xhigh, graph.ylow);
  LINETO(graph.xhigh, graph.yhigh);
  LINETO(graph.xlow, graph.yhigh);
  LINETO(graph.xlow, graph.ylow);
  "Ticks point out of the frame, so that they never cover a curve.";
  graph.k := graph.xfirst;
  WHILE({graph.k <= graph.xlast}, {
    graph.line(graph.k * graph.step, graph.ylow, graph.k * graph.step,
               graph.ylow - graph.units(graph.ticklength));
    graph.k := graph.k + 1});
  graph.k := graph.yfirst;
  WHILE({graph.k <= graph.ylast}, {
    graph.line(graph.xlow, graph.k * graph.step, graph.xlow - graph.units(graph.ticklength),
               graph.k * graph.step);
    graph.k := graph.k + 1});
  0};

graph.labels(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.below := graph.ylow - graph.units(graph.ticklength + graph.gap);
  graph.k := graph.xfirst;
  WHILE({graph.k <= graph.xlast}, {
    graph.centred(graph.k * graph.step, graph.below, graph.label(graph.k * graph.step),
                  graph.labelsize);
    graph.k := graph.k + 1});
  graph.half := graph.units(graph.cellheight(graph.labelsize) / 2);
  graph.k := graph.yfirst;
  WHILE({graph.k <= graph.ylast}, {
    graph.s := graph.label(graph.k * graph.step);
    graph.text(graph.xlow - graph.units(graph.ticklength + graph.gap
                                        + graph.textwidth(graph.s, graph.labelsize)),
               graph.k * graph.step + graph.half, graph.s);
    graph.k := graph.k + 1});
  0};


"--- The curves and the legend -----------------------------------------";

"Curve k through its points; where it has none, the pen is lifted.";
graph.curve(graph.k) := {
  graph.curvecolour(graph.k);
  PENSIZE(cv.widths[graph.k]);
  graph.drawing := 0;
  graph.at := cv.starts[graph.k];
  WHILE({graph.at <= cv.starts[graph.k] + cv.steps}, {
    IF(VALID(cv.xs[graph.at]) == 0, {graph.drawing := 0}, {
      IF(graph.drawing, {LINETO(cv.xs[graph.at], cv.ys[graph.at])}, {
        MOVETO(cv.xs[graph.at], cv.ys[graph.at]);
        graph.drawing := 1})});
    graph.at := graph.at + 1});
  0};

"Each entry of the legend: a piece of the curve's line, its name, and in
 small grey letters its range of t.";
graph.entryheight := 1500;
graph.legend(graph.unused) := {
  graph.x := graph.xhigh + graph.units(900);
  graph.y := graph.yhigh;
  graph.k := 0;
  WHILE({graph.k < cv.count}, {
    graph.middle := graph.y - graph.units(graph.cellheight(graph.labelsize) / 2);
    graph.curvecolour(graph.k);
    PENSIZE(cv.widths[graph.k]);
    graph.line(graph.x, graph.middle, graph.x + graph.units(1300), graph.middle);
    graph.textcolour(0);
    CHANGEFONT(graph.face, graph.labelsize, 0);
    graph.text(graph.x + graph.units(1700), graph.y, graph.shortname(cv.names[graph.k]));
    graph.notecolour(0);
    CHANGEFONT(graph.face, graph.notesize, 0);
    graph.text(graph.x + graph.units(1700),
               graph.y - graph.units(graph.lineheight(graph.labelsize)), graph.note(graph.k));
    graph.y := graph.y - graph.units(graph.entryheight);
    graph.k := graph.k + 1});
  0};

graph.title(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.titlesize, 0);
  graph.centred((graph.xlow + graph.xhigh) / 2 + graph.units(graph.right / 2),
                graph.yhigh + graph.units(graph.top - 600), cv.title, graph.titlesize)};


"--- No picture --------------------------------------------------------";

"Why there is no picture, line by line, each line cut at a blank where it
 would run out of the picture: a text is drawn on one line.";
graph.sayline(graph.s) := {
  graph.sayat(1200, graph.top, graph.s);
  graph.top := graph.top + graph.lineheight(graph.labelsize)};
graph.saywrapped(graph.s) := {
  graph.fits := TRUNC((graph.width - 2400) / graph.charwidth(graph.labelsize));
  WHILE({STRLEN(graph.s) > graph.fits}, {
    graph.wrapat := graph.fits;
    WHILE({(graph.wrapat > 0) && (STRMID(graph.s, graph.wrapat, 1) != " ")}, {
      graph.wrapat := graph.wrapat - 1});
    graph.skip := IF(graph.wrapat > 0, 1, 0);
    graph.wrapat := IF(graph.wrapat > 0, graph.wrapat, graph.fits);
    graph.sayline(STRMID(graph.s, 0, graph.wrapat));
    graph.s := STRMID(graph.s, graph.wrapat + graph.skip, STRLEN(graph.s))});
  graph.sayline(graph.s)};
graph.sayproblem(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.titlesize, 0);
  graph.sayat(1200, 1500, "There are no curves.");
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.rest := cv.problem + cv.nl;
  graph.top := 1500 + graph.lineheight(graph.titlesize) * 2;
  WHILE({STRLEN(graph.rest) > 0}, {
    graph.cut := FINDCHAR(graph.rest, cv.nl);
    graph.saywrapped(STRMID(graph.rest, 0, graph.cut));
    graph.rest := STRMID(graph.rest, graph.cut + 1, STRLEN(graph.rest))});
  0};

graph.draw(graph.unused) := {
  graph.placeframe(0);
  graph.setworld(0);
  graph.grid(0);
  graph.k := 0;
  WHILE({graph.k < cv.count}, {graph.curve(graph.k); graph.k := graph.k + 1});
  graph.frame(0);
  graph.labels(0);
  graph.legend(0);
  graph.title(0)};

IF(STRLEN(cv.problem) > 0, {
  WINDOWEXT(0, 0, graph.width, graph.height);
  graph.sayproblem(0)}, {graph.draw(0)})
