"Statistics: the program of the Histogram view. It draws a bar for every
 class the main program made, with axes, ticks and labels, a box plot of
 the quartiles above it, and the mean and the median as lines across both.

 The picture is a drawing area of 24000 by 18000 units (CLIPWINDOW), four
 by three like most pictures and windows, so that it fills them without a
 border. The world window (WINDOWEXT) makes the world the plane of the
 histogram: x is a value of the data, y a count, with y growing upward,
 and the margins are parts of that plane around the frame.";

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
graph.titlesize := 18;

"The colours: dark grey lines and texts, a light grid, blue bars, the mean
 in red and the median in green.";
graph.framecolour(graph.unused) := {FGRCOLOR(70, 70, 70)};
graph.gridcolour(graph.unused) := {FGRCOLOR(222, 226, 232)};
graph.textcolour(graph.unused) := {FGRCOLOR(30, 30, 30)};
graph.barcolour(graph.unused) := {FGRCOLOR(137, 180, 222)};
graph.edgecolour(graph.unused) := {FGRCOLOR(34, 84, 140)};
graph.boxcolour(graph.unused) := {FGRCOLOR(226, 232, 240)};
graph.meancolour(graph.unused) := {FGRCOLOR(214, 60, 40)};
graph.mediancolour(graph.unused) := {FGRCOLOR(20, 140, 70)};

"A text at a point of the drawing area given in units from its top-left
 corner, before the world window is set.";
graph.sayat(graph.left, graph.top, graph.text) := {
  MOVETO(graph.left, graph.top);
  PRINTF("%s", graph.text)};


"--- Where the frame lies --------------------------------------------";

"The x axis shows the classes with a little room on either side; its ticks
 lie on bounds of the classes, as many of them as leave room between their
 labels.";
graph.xlabel(graph.v) := {st.fixed(graph.v, st.widthdecimals)};
graph.xwidest(graph.step) := {
  graph.widest := 0;
  graph.k := -TRUNC(-graph.xlow / graph.step + st.slack);
  WHILE({graph.k * graph.step <= graph.xhigh + st.slack * graph.step}, {
    graph.widest := MAX(graph.widest,
                        graph.textwidth(graph.xlabel(graph.k * graph.step), graph.labelsize));
    graph.k := graph.k + 1});
  graph.widest};
graph.choosexstep(graph.unused) := {
  graph.multiple := 1;
  graph.tries := 0;
  WHILE({(graph.xwidest(st.width * graph.multiple) + graph.charwidth(graph.labelsize) * 1.5
          > graph.framewidth * st.width * graph.multiple / (graph.xhigh - graph.xlow))
         && (graph.tries < 12)}, {
    graph.multiple := graph.multiple * IF(graph.tries - graph.tries / 3 * 3 == 1, 5, 2)
                      / IF(graph.tries - graph.tries / 3 * 3 == 1, 2, 1);
    graph.tries := graph.tries + 1});
  graph.xstep := st.width * graph.multiple};

"The y axis counts from 0 to a little above the fullest class, in whole
 steps.";
graph.chooseyaxis(graph.unused) := {
  graph.ystep := MAX(1.0, st.nicestep(st.fullest / 5.0));
  graph.ylast := -TRUNC(-st.fullest * 1.08 / graph.ystep + st.slack);
  graph.yhigh := graph.ylast * graph.ystep;
  graph.ylabelwide := graph.textwidth(st.show(LONG(graph.yhigh)), graph.labelsize)};

graph.ticklength := 180;
graph.gap := 160;
"The box plot lies above the frame, with room for the name of the y axis
 between them.";
graph.boxheight := 1100;
graph.boxgap := 1200;
graph.placeframe(graph.unused) := {
  graph.xlow := st.low - st.width * MAX(0.5, st.classes * 0.04);
  graph.xhigh := st.high + st.width * MAX(0.5, st.classes * 0.04);
  graph.chooseyaxis(0);
  graph.left := MAX(1800, 600 + graph.ylabelwide + graph.gap + graph.ticklength);
  graph.right := 900;
  graph.top := 2900 + graph.boxgap + graph.boxheight;
  graph.bottom := 1500;
  graph.framewidth := graph.width - graph.left - graph.right;
  graph.frameheight := graph.height - graph.top - graph.bottom;
  graph.choosexstep(0)};

"World lengths of a distance of u units across and up the drawing area.";
graph.ux(graph.u) := {graph.u * (graph.xhigh - graph.xlow) / graph.framewidth};
graph.uy(graph.u) := {graph.u * graph.yhigh / graph.frameheight};

graph.setworld(graph.unused) := {
  WINDOWEXT(graph.xlow - graph.ux(graph.left), graph.yhigh + graph.uy(graph.top),
            graph.xhigh + graph.ux(graph.right), -graph.uy(graph.bottom))};

"A text whose top-left corner, or the middle of whose top edge, is at a
 point of the plane.";
graph.text(graph.x, graph.y, graph.s) := {MOVETO(graph.x, graph.y); PRINTF("%s", graph.s)};
graph.centred(graph.x, graph.y, graph.s, graph.size) := {
  graph.text(graph.x - graph.ux(graph.textwidth(graph.s, graph.size) / 2), graph.y, graph.s)};

graph.line(graph.xa, graph.ya, graph.xb, graph.yb) := {
  MOVETO(graph.xa, graph.ya); LINETO(graph.xb, graph.yb)};
graph.box(graph.xa, graph.ya, graph.xb, graph.yb) := {
  MOVETO(graph.xa, graph.ya);
  LINETO(graph.xb, graph.ya);
  LINETO(graph.xb, graph.yb);
  LINETO(graph.xa, graph.yb);
  LINETO(graph.xa, graph.ya)};

"A filled rectangle: the drawing functions draw lines only, so it is made of
 upright lines of a pen wider than their distance. Their ends stay half a pen
 inside the rectangle, so that the outline drawn around it covers them.";
graph.fillpen := 1.5;
graph.fill(graph.xa, graph.ya, graph.xb, graph.yb) := {
  PENSIZE(graph.fillpen);
  graph.inx := graph.ux(graph.fillpen * graph.point / 2);
  graph.iny := graph.uy(graph.fillpen * graph.point / 2);
  graph.pitch := graph.ux(60);
  graph.across := graph.xa + graph.inx;
  WHILE({graph.across < graph.xb - graph.inx}, {
    graph.line(graph.across, graph.ya + graph.iny, graph.across, graph.yb - graph.iny);
    graph.across := graph.across + graph.pitch});
  graph.line(graph.xb - graph.inx, graph.ya + graph.iny, graph.xb - graph.inx,
             graph.yb - graph.iny)};

"A line of dashes from (xa, y) up to (xa, yb).";
graph.dashed(graph.xa, graph.ya, graph.yb) := {
  graph.dash := graph.uy(260);
  graph.upto := graph.ya;
  WHILE({graph.upto < graph.yb}, {
    graph.line(graph.xa, graph.upto, graph.xa, MIN(graph.upto + graph.dash, graph.yb));
    graph.upto := graph.upto + graph.dash * 1.8});
  0};


"--- The histogram -----------------------------------------------------";

graph.grid(graph.unused) := {
  graph.gridcolour(0);
  PENSIZE(0.75);
  graph.k := 1;
  WHILE({graph.k <= graph.ylast}, {
    graph.line(graph.xlow, graph.k * graph.ystep, graph.xhigh, graph.k * graph.ystep);
    graph.k := graph.k + 1});
  0};

graph.bars(graph.unused) := {
  graph.k := 0;
  WHILE({graph.k < st.classes}, {
    IF(st.inclass[graph.k] > 0, {
      graph.xa := st.low + graph.k * st.width;
      graph.barcolour(0);
      graph.fill(graph.xa, 0, graph.xa + st.width, st.inclass[graph.k]);
      graph.edgecolour(0);
      PENSIZE(1);
      graph.box(graph.xa, 0, graph.xa + st.width, st.inclass[graph.k])}, {0});
    graph.k := graph.k + 1});
  0};

"The frame is open at the top: the box plot sits above it.";
graph.axes(graph.unused) := {
  graph.framecolour(0);
  PENSIZE(1);
  MOVETO(graph.xlow, graph.yhigh);
  LINETO(graph.xlow, 0);
  LINETO(graph.xhigh, 0);
  graph.k := -TRUNC(-graph.xlow / graph.xstep + st.slack);
  WHILE({graph.k * graph.xstep <= graph.xhigh + st.slack * graph.xstep}, {
    graph.line(graph.k * graph.xstep, 0, graph.k * graph.xstep, -graph.uy(graph.ticklength));
    graph.k := graph.k + 1});
  graph.k := 0;
  WHILE({graph.k <= graph.ylast}, {
    graph.line(graph.xlow, graph.k * graph.ystep, graph.xlow - graph.ux(graph.ticklength),
               graph.k * graph.ystep);
    graph.k := graph.k + 1});
  0};

graph.labels(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.below := -graph.uy(graph.ticklength + graph.gap);
  graph.k := -TRUNC(-graph.xlow / graph.xstep + st.slack);
  WHILE({graph.k * graph.xstep <= graph.xhigh + st.slack * graph.xstep}, {
    graph.centred(graph.k * graph.xstep, graph.below, graph.xlabel(graph.k * graph.xstep),
                  graph.labelsize);
    graph.k := graph.k + 1});
  graph.half := graph.uy(graph.cellheight(graph.labelsize) / 2);
  graph.k := 0;
  WHILE({graph.k <= graph.ylast}, {
    graph.s := st.show(LONG(graph.k * graph.ystep));
    graph.text(graph.xlow - graph.ux(graph.ticklength + graph.gap
                                     + graph.textwidth(graph.s, graph.labelsize)),
               graph.k * graph.ystep + graph.half, graph.s);
    graph.k := graph.k + 1});
  graph.text(graph.xlow, graph.yhigh + graph.uy(graph.gap * 2 + graph.cellheight(graph.labelsize)),
             "count")};


"--- The box plot, the mean and the median -----------------------------";

"The box reaches from the lower to the upper quartile, the whiskers from
 the least to the greatest number.";
graph.boxplot(graph.unused) := {
  graph.bottomedge := graph.yhigh + graph.uy(graph.boxgap);
  graph.topedge := graph.bottomedge + graph.uy(graph.boxheight);
  graph.middle := (graph.bottomedge + graph.topedge) / 2;
  graph.quarter := graph.uy(graph.boxheight / 4);
  graph.framecolour(0);
  PENSIZE(1);
  graph.line(st.least, graph.middle, st.q1, graph.middle);
  graph.line(st.q3, graph.middle, st.greatest, graph.middle);
  graph.line(st.least, graph.middle - graph.quarter, st.least, graph.middle + graph.quarter);
  graph.line(st.greatest, graph.middle - graph.quarter, st.greatest,
             graph.middle + graph.quarter);
  IF(graph.ux(200) < st.q3 - st.q1, {
    graph.boxcolour(0);
    graph.fill(st.q1, graph.bottomedge, st.q3, graph.topedge)}, {0});
  graph.framecolour(0);
  PENSIZE(1);
  graph.box(st.q1, graph.bottomedge, st.q3, graph.topedge);
  graph.mediancolour(0);
  PENSIZE(2.5);
  graph.line(st.median, graph.bottomedge, st.median, graph.topedge)};

"The mean as a dashed line through the histogram and the box plot, and the
 names of both lines beside the box plot.";
graph.meanline(graph.unused) := {
  graph.meancolour(0);
  PENSIZE(1.5);
  graph.dashed(st.mean, 0, graph.topedge)};

graph.key(graph.unused) := {
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.row := graph.topedge + graph.uy(graph.lineheight(graph.labelsize) * 1.1 + 150);
  graph.mediancolour(0);
  graph.s := "median " + st.fixed(st.median, st.figuredecimals);
  graph.text(graph.xhigh - graph.ux(graph.textwidth(graph.s, graph.labelsize)), graph.row,
             graph.s);
  graph.meancolour(0);
  graph.s := "mean " + st.fixed(st.mean, st.figuredecimals) + "   ";
  graph.text(graph.xhigh - graph.ux(graph.textwidth(graph.s, graph.labelsize)
                                    + graph.textwidth("median "
                                                      + st.fixed(st.median, st.figuredecimals),
                                                      graph.labelsize)),
             graph.row, graph.s);
  graph.textcolour(0);
  graph.text(graph.xlow, graph.row, "n = " + st.show(st.count)
             + IF(st.count > 1, {"   sd " + st.fixed(st.sd, st.figuredecimals)}, {""}))};

graph.title(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.titlesize, 0);
  graph.centred((graph.xlow + graph.xhigh) / 2, graph.yhigh + graph.uy(graph.top - 600),
                IF(STRLEN(st.title) > 0, {st.title}, {"Histogram of the data"}),
                graph.titlesize)};


"--- No histogram ------------------------------------------------------";

"Why there is no histogram, line by line, each line cut at a blank where it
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
  graph.sayat(1200, 1500, "There is no histogram.");
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.rest := st.problem + st.nl;
  graph.top := 1500 + graph.lineheight(graph.titlesize) * 2;
  WHILE({STRLEN(graph.rest) > 0}, {
    graph.cut := FINDCHAR(graph.rest, st.nl);
    graph.saywrapped(STRMID(graph.rest, 0, graph.cut));
    graph.rest := STRMID(graph.rest, graph.cut + 1, STRLEN(graph.rest))});
  0};

graph.draw(graph.unused) := {
  graph.placeframe(0);
  graph.setworld(0);
  graph.grid(0);
  graph.bars(0);
  graph.axes(0);
  graph.labels(0);
  graph.boxplot(0);
  graph.meanline(0);
  graph.key(0);
  graph.title(0)};

IF(STRLEN(st.problem) > 0, {
  WINDOWEXT(0, 0, graph.width, graph.height);
  graph.sayproblem(0)}, {graph.draw(0)})
