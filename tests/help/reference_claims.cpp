#include "reference_claims.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "support/process_run.h"

namespace varnel::testing {

namespace {

const std::string RUNNER = std::string(VARNEL_RUNTIME_DIR) + "varnel-run";
const std::string ARROW = " => ";
// Separates the main program from the view's in a document claim; ">>" is
// no operator of the language, so it cannot stand in a program outside a
// string.
const std::string MAIN_THEN_VIEW = " >> ";
const std::string DEFAULT_MAIN = "EXECVIEWTEMPLATES(0)";
const std::string MAIN_INPUT = "main input";

struct Claim {
  std::string main;
  std::string program;
  std::string result;
};

// At the last arrow, since a result never holds one and a program may.
bool SplitClaim(const std::string& text, bool document, Claim& claim) {
  const std::size_t arrow = text.rfind(ARROW);
  if (arrow == std::string::npos) return false;
  claim.program = text.substr(0, arrow);
  claim.result = text.substr(arrow + ARROW.size());
  claim.main = DEFAULT_MAIN;
  const std::size_t split = claim.program.find(MAIN_THEN_VIEW);
  if (document && split != std::string::npos) {
    claim.main = claim.program.substr(0, split);
    claim.program.erase(0, split + MAIN_THEN_VIEW.size());
  }
  return true;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

bool StartsWith(const std::string& text, const std::string& start, std::string& rest) {
  if (text.rfind(start, 0) != 0) return false;
  rest = text.substr(start.size());
  return true;
}

std::string Outcome(const ProcessOutcome& run, const std::string& shown) {
  return "status " + std::to_string(run.status) + ", shown \"" + shown + "\", standard error \"" +
         run.err + "\"";
}

// "error TEXT" and "message TEXT" are told by the first line of standard
// error; anything else is compared by shown, which must then end with
// status 0.
std::string CompareRun(const ProcessOutcome& run, const std::string& shown,
                       const std::string& result) {
  std::string told;
  if (StartsWith(result, "error ", told)) {
    if (run.status == 1 && FirstLine(run.err) == told) return "";
  } else if (StartsWith(result, "message ", told)) {
    if (run.status == 0 && FirstLine(run.err) == told) return "";
  } else if (run.status == 0 && shown == result) {
    return "";
  }
  return Outcome(run, shown);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A window's text on one line: CR LF and LF both written \n.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i] == '\n' ? std::string("\\n") : std::string(1, text[i]);
  }
  return line;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A document of one view of the type (1 text, 2 graphics) running program,
// with main as its main program, opened with a window on the view, run and
// exported to out/ (window 1 is the view).
ProcessOutcome RunDocument(const Claim& claim, int typeOfView) {
  std::filesystem::remove_all("out");
  WriteFile("claim.tml",
            "[Description]\nNoOfViews=1\nMainProgramFileName=main.prg\n"
            "[View0]\nTitleText=V\nProgramFileName=v.prg\nTypeOfView=" +
                std::to_string(typeOfView) + "\n");
  WriteFile("claim.ini", "[Description]\nNoOfWindows=0\nTemplateFile=claim.tml\n");
  WriteFile("claim.vnl", MAIN_INPUT);
  WriteFile("main.prg", claim.main);
  WriteFile("v.prg", claim.program);
  const std::string size =
      std::to_string(CLAIM_PICTURE_WIDTH) + "," + std::to_string(CLAIM_PICTURE_HEIGHT);
  // Pixels are claimed of the exact picture, whatever smoothing makes of
  // the edges.
  return RunProcess({RUNNER, std::filesystem::absolute("claim.vnl").string(), "--open-views",
                     "--no-antialias", "--export", "out", "--size", size});
}

// "x,y #rrggbb ..." against the exported picture; "" when every pixel has
// its colour, otherwise the pixels as they are.
std::string ComparePixels(const std::string& expected) {
  const QImage image(QStringLiteral("out/1.png"));
  if (image.isNull()) return "no picture out/1.png";
  std::istringstream wanted(expected);
  std::string point;
  std::string colour;
  std::string differences;
  while (wanted >> point >> colour) {
    int x = -1;
    int y = -1;
    char comma = 0;
    std::istringstream(point) >> x >> comma >> y;
    if (comma != ',' || !image.valid(x, y)) return "no pixel " + point;
    const std::string found = image.pixelColor(x, y).name().toStdString();
    if (found != colour) differences += point + " " + found + " ";
  }
  return differences;
}

std::string CheckProgram(const Claim& claim) {
  const ProcessOutcome run = RunProcess({RUNNER, "-e", claim.program});
  std::string shown = run.out;
  if (!shown.empty() && shown.back() == '\n') shown.pop_back();
  return CompareRun(run, shown, claim.result);
}

std::string CheckTextView(const Claim& claim) {
  const ProcessOutcome run = RunDocument(claim, 1);
  return CompareRun(run, OneLine(ReadWhole("out/1.txt")), claim.result);
}

std::string CheckPicture(const Claim& claim) {
  const ProcessOutcome run = RunDocument(claim, 2);
  std::string told;
  if (StartsWith(claim.result, "error ", told)) return CompareRun(run, "", claim.result);
  if (run.status != 0) return Outcome(run, "");
  return ComparePixels(claim.result);
}

}  // namespace

std::string CheckClaim(const std::string& kind, const std::string& text) {
  Claim claim;
  const bool document = kind != CLAIM_PROGRAM;
  if (!SplitClaim(text, document, claim)) return "no \"" + ARROW + "\" in the claim";
  if (kind == CLAIM_PROGRAM) return CheckProgram(claim);
  if (kind == CLAIM_TEXT_VIEW) return CheckTextView(claim);
  if (kind == CLAIM_PICTURE) return CheckPicture(claim);
  return "no claim of the kind " + kind;
}

}  // namespace varnel::testing
