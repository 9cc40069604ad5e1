"Function plot: the program of the Plot view. It draws the frame, the
 grid and both axes with their ticks and labels, the curve of f through the
 points the main program computed, and the title.

 The picture is a drawing area of 24000 by 18000 units (CLIPWINDOW), four
 by three like most pictures and windows, so that it fills them without a
 border. The world window (WINDOWEXT) is chosen so that the world is the
 plane of f itself: MOVETO(x, y) and LINETO(x, y) take x and f(x) as they
 are, with y growing upward, and the margins around the frame are parts of
 the plane left and right of from .. to and below and above the y range.";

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

"The colours: dark grey lines and texts, a light grid, a blue curve.";
graph.framecolour(graph.unused) := {FGRCOLOR(70, 70, 70)};
graph.gridcolour(graph.unused) := {FGRCOLOR(222, 226, 232)};
graph.axiscolour(graph.unused) := {FGRCOLOR(150, 150, 150)};
graph.curvecolour(graph.unused) := {FGRCOLOR(0, 94, 184)};
graph.textcolour(graph.unused) := {FGRCOLOR(30, 30, 30)};

"A text at a point of the drawing area given in units from its top-left
 corner, before the world window is set.";
graph.sayat(graph.left, graph.top, graph.text) := {
  MOVETO(graph.left, graph.top);
  PRINTF("%s", graph.text)};


"--- Where the frame lies --------------------------------------------";

"The labels of the x ticks, and a coarser step while the widest of them
 does not fit between two ticks with room to spare.";
graph.xlabels(graph.unused) := {
  graph.widest := 0;
  graph.k := fp.firsttick(fp.from, graph.xstep);
  WHILE({graph.k <= fp.lasttick(fp.to, graph.xstep)}, {
    graph.widest := MAX(graph.widest,
                        graph.textwidth(fp.label(graph.k * graph.xstep, graph.xformat),
                                        graph.labelsize));
    graph.k := graph.k + 1});
  graph.widest};
graph.choosexstep(graph.framewidth) := {
  graph.xstep := fp.xstep;
  graph.xformat := fp.xformat;
  graph.xtries := 0;
  WHILE({(graph.xlabels(0) + graph.charwidth(graph.labelsize) * 1.5
          > graph.framewidth * graph.xstep / (fp.to - fp.from)) && (graph.xtries < 4)}, {
    graph.ratio := graph.xstep / POW(10, TRUNC(LOG10(graph.xstep) + fp.slack));
    graph.xstep := graph.xstep * IF(graph.ratio < 1.5, 2.0, IF(graph.ratio < 3.5, 2.5, 2.0));
    graph.xformat := fp.labelformat(graph.xstep, MAX(ABS(fp.from), ABS(fp.to)));
    graph.xtries := graph.xtries + 1});
  0};

"The width of the widest label of the y ticks.";
graph.ylabelwidth(graph.unused) := {
  graph.widest := 0;
  graph.k := fp.yfirst;
  WHILE({graph.k <= fp.ylast}, {
    graph.widest := MAX(graph.widest,
                        graph.textwidth(fp.label(graph.k * fp.ystep, fp.yformat),
                                        graph.labelsize));
    graph.k := graph.k + 1});
  graph.widest};

graph.ticklength := 180;
graph.gap := 160;
"The left margin holds the widest label of the y axis, the right one half
 the widest label of the x axis, which is centred on the last tick.";
graph.placeframe(graph.unused) := {
  graph.left := MAX(1800, 600 + graph.ylabelwidth(0) + graph.gap + graph.ticklength);
  graph.xstep := fp.xstep;
  graph.xformat := fp.xformat;
  graph.right := MAX(900, graph.xlabels(0) / 2 + 400);
  graph.top := 2500;
  graph.bottom := 2300;
  graph.framewidth := graph.width - graph.left - graph.right;
  graph.frameheight := graph.height - graph.top - graph.bottom;
  graph.choosexstep(graph.framewidth)};

"World lengths of a distance of u units across and up the drawing area.";
graph.ux(graph.u) := {graph.u * (fp.to - fp.from) / graph.framewidth};
graph.uy(graph.u) := {graph.u * (fp.yhigh - fp.ylow) / graph.frameheight};

"A text whose top-left corner, or the middle of whose top edge, is at a
 point of the plane.";
graph.text(graph.x, graph.y, graph.s) := {MOVETO(graph.x, graph.y); PRINTF("%s", graph.s)};
graph.centred(graph.x, graph.y, graph.s, graph.size) := {
  graph.text(graph.x - graph.ux(graph.textwidth(graph.s, graph.size) / 2), graph.y, graph.s)};

"The world window puts from .. to and the y range onto the frame.";
graph.setworld(graph.unused) := {
  WINDOWEXT(fp.from - graph.ux(graph.left), fp.yhigh + graph.uy(graph.top),
            fp.to + graph.ux(graph.right), fp.ylow - graph.uy(graph.bottom))};


"--- The frame, the grid and the axes ---------------------------------";

graph.line(graph.xa, graph.ya, graph.xb, graph.yb) := {
  MOVETO(graph.xa, graph.ya); LINETO(graph.xb, graph.yb)};

graph.grid(graph.unused) := {
  graph.gridcolour(0);
  PENSIZE(0.75);
  graph.k := fp.firsttick(fp.from, graph.xstep);
  WHILE({graph.k <= fp.lasttick(fp.to, graph.xstep)}, {
    graph.line(graph.k * graph.xstep, fp.ylow, graph.k * graph.xstep, fp.yhigh);
    graph.k := graph.k + 1});
  graph.k := fp.yfirst;
  WHILE({graph.k <= fp.ylast}, {
    graph.line(fp.from, graph.k * fp.ystep, fp.to, graph.k * fp.ystep);
    graph.k := graph.k + 1});
  0};

"The lines x = 0 and y = 0 where they cross the frame.";
graph.zeroaxes(graph.unused) := {
  graph.axiscolour(0);
  PENSIZE(1);
  IF((fp.from < 0) && (fp.to > 0), {graph.line(0, fp.ylow, 0, fp.yhigh)}, {0});
  IF((fp.ylow < 0) && (fp.yhigh > 0), {graph.line(fp.from, 0, fp.to, 0)}, {0})};

graph.frame(graph.unused) := {
  graph.framecolour(0);
  PENSIZE(1);
  MOVETO(fp.from, fp.ylow);
  LINETO(fp.to, fp.ylow);
  LINETO(fp.to, fp.yhigh);
  LINETO(fp.from, fp.yhigh);
  LINETO(fp.from, fp.ylow)};

"Ticks point out of the frame, so that they never cover the curve.";
graph.ticks(graph.unused) := {
  graph.framecolour(0);
  PENSIZE(1);
  graph.k := fp.firsttick(fp.from, graph.xstep);
  WHILE({graph.k <= fp.lasttick(fp.to, graph.xstep)}, {
    graph.line(graph.k * graph.xstep, fp.ylow, graph.k * graph.xstep,
               fp.ylow - graph.uy(graph.ticklength));
    graph.k := graph.k + 1});
  graph.k := fp.yfirst;
  WHILE({graph.k <= fp.ylast}, {
    graph.line(fp.from, graph.k * fp.ystep, fp.from - graph.ux(graph.ticklength),
               graph.k * fp.ystep);
    graph.k := graph.k + 1});
  0};

graph.labels(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.below := fp.ylow - graph.uy(graph.ticklength + graph.gap);
  graph.k := fp.firsttick(fp.from, graph.xstep);
  WHILE({graph.k <= fp.lasttick(fp.to, graph.xstep)}, {
    graph.centred(graph.k * graph.xstep, graph.below,
                  fp.label(graph.k * graph.xstep, graph.xformat), graph.labelsize);
    graph.k := graph.k + 1});
  graph.half := graph.uy(graph.cellheight(graph.labelsize) / 2);
  graph.k := fp.yfirst;
  WHILE({graph.k <= fp.ylast}, {
    graph.s := fp.label(graph.k * fp.ystep, fp.yformat);
    graph.text(fp.from - graph.ux(graph.ticklength + graph.gap
                                  + graph.textwidth(graph.s, graph.labelsize)),
               graph.k * fp.ystep + graph.half, graph.s);
    graph.k := graph.k + 1});
  "The names of the axes: x below the middle of its labels, f(x) above the
   top of the y axis, beginning where the frame begins.";
  graph.centred((fp.from + fp.to) / 2,
                graph.below - graph.uy(graph.lineheight(graph.labelsize) * 1.25),
                fp.parameter, graph.labelsize);
  graph.text(fp.from, fp.yhigh + graph.uy(graph.gap * 2 + graph.cellheight(graph.labelsize)),
             fp.fname)};

graph.title(graph.unused) := {
  graph.textcolour(0);
  CHANGEFONT(graph.face, graph.titlesize, 0);
  graph.centred((fp.from + fp.to) / 2, fp.yhigh + graph.uy(graph.top - 600),
                fp.fname + " = " + fp.formula, graph.titlesize)};


"--- The curve ---------------------------------------------------------";

"One step of the curve from (xa, ya) to (xb, yb), cut where it leaves the
 y range; graph.drawing tells whether the pen is already at (xa, ya). A
 step from above the range to below it (or back) is a jump, as at a pole of
 1 / x, and is not drawn: a line across the whole plot would be no part of
 the curve.";
graph.crossing(graph.xa, graph.ya, graph.xb, graph.yb, graph.at) := {
  graph.xa + (graph.at - graph.ya) * (graph.xb - graph.xa) / (graph.yb - graph.ya)};
graph.bound(graph.v) := {IF(graph.v > fp.yhigh, {fp.yhigh}, {fp.ylow})};
graph.inside(graph.v) := {(graph.v >= fp.ylow) && (graph.v <= fp.yhigh)};
graph.step(graph.xa, graph.ya, graph.xb, graph.yb) := {
  IF(graph.inside(graph.ya) && graph.inside(graph.yb), {
    IF(graph.drawing, {0}, {MOVETO(graph.xa, graph.ya)});
    LINETO(graph.xb, graph.yb);
    graph.drawing := 1}, {
    IF(graph.inside(graph.ya), {
      IF(graph.drawing, {0}, {MOVETO(graph.xa, graph.ya)});
      LINETO(graph.crossing(graph.xa, graph.ya, graph.xb, graph.yb, graph.bound(graph.yb)),
             graph.bound(graph.yb))}, {
      IF(graph.inside(graph.yb), {
        MOVETO(graph.crossing(graph.xa, graph.ya, graph.xb, graph.yb, graph.bound(graph.ya)),
               graph.bound(graph.ya));
        LINETO(graph.xb, graph.yb)}, {0})});
    graph.drawing := graph.inside(graph.yb)})};

"The points the curve is drawn through: every point where f has a value
 next to one where it has none, every point outside the y range or next to
 one, and otherwise a point only once it lies 120 units (a few pixels)
 away from the last one taken. A device draws from whole pixels, so a line
 through points a pixel apart would show every rounding as a step.";
graph.spacing := 120;
graph.breaks(graph.i) := {
  IF(VALID(fp.ys[graph.i]) == 0, {1}, {
    IF(graph.inside(fp.ys[graph.i]) == 0, {1}, {
      IF((graph.i == 0) || (graph.i == fp.samples), {1}, {
        IF((VALID(fp.ys[graph.i - 1]) == 0) || (VALID(fp.ys[graph.i + 1]) == 0), {1}, {
          (graph.inside(fp.ys[graph.i - 1]) == 0)
          || (graph.inside(fp.ys[graph.i + 1]) == 0)})})})})};
graph.faraway(graph.i, graph.last) := {
  graph.across := (fp.xs[graph.i] - fp.xs[graph.last]) * graph.framewidth / (fp.to - fp.from);
  graph.up := (fp.ys[graph.i] - fp.ys[graph.last]) * graph.frameheight / (fp.yhigh - fp.ylow);
  graph.across * graph.across + graph.up * graph.up >= graph.spacing * graph.spacing};
graph.choosepoints(graph.unused) := {
  graph.taken := 0;
  graph.i := 0;
  WHILE({graph.i <= fp.samples}, {
    IF(IF(graph.taken == 0, {1}, {
         IF(graph.breaks(graph.i), {1}, {
           IF(VALID(fp.ys[graph.points[graph.taken - 1]]) == 0, {1}, {
             graph.faraway(graph.i, graph.points[graph.taken - 1])})})}), {
      graph.points[graph.taken] := graph.i;
      graph.taken := graph.taken + 1}, {0});
    graph.i := graph.i + 1});
  0};

graph.curve(graph.unused) := {
  graph.choosepoints(0);
  graph.curvecolour(0);
  PENSIZE(2.5);
  graph.drawing := 0;
  graph.k := 0;
  WHILE({graph.k < graph.taken - 1}, {
    graph.a := graph.points[graph.k];
    graph.b := graph.points[graph.k + 1];
    IF((VALID(fp.ys[graph.a]) != 0) && (VALID(fp.ys[graph.b]) != 0), {
      graph.step(fp.xs[graph.a], fp.ys[graph.a], fp.xs[graph.b], fp.ys[graph.b])},
      {graph.drawing := 0});
    graph.k := graph.k + 1});
  0};


"--- No plot -----------------------------------------------------------";

"Why there is no plot, line by line, each line cut at a blank where it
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
  graph.sayat(1200, 1500, "There is no plot.");
  CHANGEFONT(graph.face, graph.labelsize, 0);
  graph.rest := fp.problem + fp.nl;
  graph.top := 1500 + graph.lineheight(graph.titlesize) * 2;
  WHILE({STRLEN(graph.rest) > 0}, {
    graph.cut := FINDCHAR(graph.rest, fp.nl);
    graph.saywrapped(STRMID(graph.rest, 0, graph.cut));
    graph.rest := STRMID(graph.rest, graph.cut + 1, STRLEN(graph.rest))});
  0};

graph.draw(graph.unused) := {
  graph.placeframe(0);
  graph.setworld(0);
  graph.grid(0);
  graph.zeroaxes(0);
  graph.curve(0);
  graph.frame(0);
  graph.ticks(0);
  graph.labels(0);
  graph.title(0)};

IF(STRLEN(fp.problem) > 0, {
  WINDOWEXT(0, 0, graph.width, graph.height);
  graph.sayproblem(0)}, {graph.draw(0)})
