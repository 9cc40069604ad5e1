"Table of values: the program of the Summary view. It prints what the
 main program found out about f over the points of the table: how many
 there are, the least and the greatest value, the zeros and the changes of
 sign, and the integral by two rules.";

CLEARVIEW(0);
summary.say(summary.text) := {PRINTF("%s", summary.text + tv.nl)};
summary.line(summary.label, summary.text) := {
  summary.say(tv.padright(summary.label + ":", 18) + summary.text)};

"Each change of sign on a line of its own, at most five of them.";
summary.signchanges(summary.unused) := {
  summary.k := 0;
  WHILE({(summary.k < tv.changes) && (summary.k < 5)}, {
    summary.left := tv.changeleft[summary.k];
    summary.say("  between " + tv.parameter + " = " + tv.xtext(tv.xs[summary.left]) + " and "
                + tv.parameter + " = " + tv.xtext(tv.xs[summary.left + 1])
                + ", a zero near " + tv.parameter + " = "
                + tv.fixed(tv.changenear[summary.k], tv.decimals)
                + IF(summary.k == 0, {" if f is continuous there"}, {""}));
    summary.k := summary.k + 1});
  IF(tv.changes > 5, {summary.say("  and " + tv.show(tv.changes - 5) + " more")}, {0})};

"An integral's value, or why there is none.";
summary.integral(summary.value) := {
  IF(VALID(summary.value) != 0, {tv.ytext(summary.value)}, {
    IF(tv.steps == 0, {"none (the table has a single point)"}, {
      IF(tv.undefined > 0, {"none (f is undefined at some points)"}, {
        "none (it needs an even number of steps; there are " + tv.show(tv.steps) + ")"})})})};

summary.print(summary.unused) := {
  summary.say("Summary of " + tv.fname + " = " + tv.formula);
  summary.say(tv.rangetext(0));
  IF(ABS(tv.last - tv.to) > tv.step * 0.000001, {
    summary.say("(to = " + tv.show(tv.to)
                + " is not reached: one more step would go past it)")}, {0});
  summary.say("");
  summary.line("Points", tv.show(tv.count));
  IF(tv.undefined > 0, {summary.line("Undefined at", tv.xsof("undefined"))}, {0});
  IF(tv.defined == 0, {summary.line("Values", "none (f gives no number at any point)")}, {
    summary.line("Least value", tv.ytext(tv.least) + " at " + tv.xsof("least"));
    summary.line("Greatest value", tv.ytext(tv.greatest) + " at " + tv.xsof("greatest"))});
  summary.line("Zeros", IF(tv.countof("zero") == 0, {"none at the points"}, {tv.xsof("zero")}));
  IF(tv.changes == 0, {summary.line("Sign changes", "none between neighbouring points")}, {
    summary.line("Sign changes", tv.show(tv.changes));
    summary.signchanges(0)});
  summary.say("");
  summary.say("Integral from " + tv.show(tv.from) + " to " + tv.show(tv.last));
  summary.line("  trapezoid rule", summary.integral(tv.trapezoid));
  summary.line("  Simpson's rule", summary.integral(tv.simpson));
  0};

IF(STRLEN(tv.problem) > 0, {summary.say("There is no summary."); summary.say(tv.problem)},
   {summary.print(0)})
