"Statistics: the program of the Summary view. It prints the summary
 figures of the data and the table of the classes that the histogram
 shows, all computed by the main program.";

CLEARVIEW(0);
summary.say(summary.text) := {PRINTF("%s", summary.text + st.nl)};
summary.line(summary.label, summary.text) := {
  summary.say(st.padright(summary.label + ":", 22) + summary.text)};

"A figure of the data (the least, a quartile) with the decimals the data
 is written with; a figure computed from them (the mean) with two more.";
summary.datum(summary.v) := {st.fixed(summary.v, st.decimals)};
summary.figure(summary.v) := {st.fixed(summary.v, st.figuredecimals)};

summary.figures(summary.unused) := {
  summary.line("Count", st.show(st.count));
  summary.line("Mean", summary.figure(st.mean));
  summary.line("Median", summary.figure(st.median));
  IF(st.count > 1, {
    summary.line("Standard deviation", summary.figure(st.sd) + " (of a sample, n - 1)");
    summary.say(st.padright("", 22) + summary.figure(st.sdpopulation)
                + " (of the whole, n)")},
    {summary.line("Standard deviation", "none (it needs at least two numbers)")});
  summary.line("Least", summary.datum(st.least));
  summary.line("Greatest", summary.datum(st.greatest));
  summary.line("Range", summary.datum(st.greatest - st.least));
  summary.line("Lower quartile (Q1)", summary.figure(st.q1));
  summary.line("Upper quartile (Q3)", summary.figure(st.q3));
  summary.line("Interquartile range", summary.figure(st.q3 - st.q1));
  summary.line("Sum", summary.datum(st.sum));
  0};

"The classes as the histogram shows them, with a bar of #: the fullest
 class gets 30 of them.";
summary.bound(summary.k) := {st.fixed(st.low + summary.k * st.width, st.widthdecimals)};
summary.classes(summary.unused) := {
  summary.say("Classes of width " + st.show(st.width)
              + ", each from its lower bound up to below its upper bound");
  summary.wide := MAX(STRLEN(summary.bound(0)), STRLEN(summary.bound(st.classes)));
  summary.wide := MAX(summary.wide, 4);
  summary.say("  " + st.padleft("from", summary.wide) + "  " + st.padleft("to", summary.wide)
              + "  count");
  summary.k := 0;
  WHILE({summary.k < st.classes}, {
    summary.say("  " + st.padleft(summary.bound(summary.k), summary.wide) + "  "
                + st.padleft(summary.bound(summary.k + 1), summary.wide) + "  "
                + st.padleft(st.show(st.inclass[summary.k]), 5)
                + IF(st.inclass[summary.k] > 0, {
                    "  " + st.repeated("#", (st.inclass[summary.k] * 30 + st.fullest - 1)
                                            / st.fullest)}, {""}));
    summary.k := summary.k + 1});
  0};

summary.print(summary.unused) := {
  summary.say(IF(STRLEN(st.title) > 0, {"Summary of " + st.title}, {"Summary of the data"}));
  summary.say("");
  summary.figures(0);
  summary.say("");
  summary.classes(0);
  0};

IF(STRLEN(st.problem) > 0, {summary.say("There is no summary."); summary.say(st.problem)},
   {summary.print(0)})
