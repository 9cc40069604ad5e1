/*
 * Holds the help texts in memory and turns a context number into the HTML page that belongs to it.
 * LoadHelpBook reads the two reference files and hands their entries to the constructor, which
 * files each one in a slot by its builtin row or state number and then builds the index once.
 * PageFor later takes a context apart by range, and the offset within the range is the slot or
 * chapter to show. The index entries carry contexts made from the same positions, so slots, index
 * and PageFor must keep one numbering. A slot without an entry is left out of the index and
 * answered with NoSuchPage.
 */
#include "help/help_book.h"

#include <charconv>
#include <utility>

#include "help/help_contexts.h"
#include "help/html_text.h"
#include "help/page_makers.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// The state number at the start of a heading "10 Invalid type", or -1.
int HeadingState(const std::string& heading) {
  int state = -1;
  const char* last = heading.data() + heading.size();
  // The number must be followed by a space or by the end. "10 Invalid type" stops at the space and
  // gives 10, and "10" alone gives 10, but "10th" stops at the t and gives -1. No digits at the
  // start, or a number too large for int, sets error and gives -1 too.
  const auto [stop, error] = std::from_chars(heading.data(), last, state);
  if (error != std::errc() || (stop != last && *stop != ' ')) return -1;
  return state;
}

// A slot that no entry was assigned to still has the empty name it was made with, which is how an
// absent entry is told.
bool IsEmpty(const ReferenceEntry& entry) { return entry.name.empty(); }

}  // namespace

// Both tables get their full size at once, so a position stays valid whether or not the files
// describe it. When two entries fall on the same slot, the later one replaces the earlier.
HelpBook::HelpBook(const std::vector<ReferenceEntry>& functions,
                   const std::vector<ReferenceEntry>& states, Manual manual)
    : functions_(HELP_FUNCTION_COUNT), states_(HELP_STATE_COUNT), manual_(std::move(manual)) {
  for (const ReferenceEntry& entry : functions) {
    const int row = FindBuiltin(entry.name);
    // Lower rows have no help page, and skipping them keeps the index from going below zero. The
    // first named builtin lands in slot 0, which FunctionContext(0) stands for.
    if (row >= FIRST_NAMED_BUILTIN) functions_[row - FIRST_NAMED_BUILTIN] = entry;
  }
  for (const ReferenceEntry& entry : states) {
    const int state = HeadingState(entry.name);
    // The number comes from a file, so both ends are checked before it is used as an index; the -1
    // of a heading without a number is dropped here as well.
    if (state >= 0 && state < HELP_STATE_COUNT) states_[state] = entry;
  }
  // Comes last because it reads the manual and both filled tables.
  BuildIndex();
}

void HelpBook::BuildIndex() {
  index_ = ManualEntries(manual_);
  // The groups set the outer order, and within a group the functions follow their builtin rows,
  // whatever order the reference file has.
  for (const FunctionGroup& group : FUNCTION_GROUPS) {
    for (int position = 0; position < HELP_FUNCTION_COUNT; ++position) {
      const ReferenceEntry& entry = functions_[position];
      if (IsEmpty(entry) || FunctionGroupTitle(entry.Field("group")) != group.title) continue;
      index_.push_back({group.title, entry.name, FirstSentence(entry.Field("does")),
                        FunctionContext(position), ""});
    }
  }
  // Functions under the catch-all title are gathered in a pass of their own, after the named
  // groups. That title must stay out of FUNCTION_GROUPS, or these functions would be listed twice.
  for (int position = 0; position < HELP_FUNCTION_COUNT; ++position) {
    const ReferenceEntry& entry = functions_[position];
    if (IsEmpty(entry) || FunctionGroupTitle(entry.Field("group")) != OTHER_FUNCTIONS_TITLE) {
      continue;
    }
    index_.push_back({OTHER_FUNCTIONS_TITLE, entry.name, FirstSentence(entry.Field("does")),
                      FunctionContext(position), ""});
  }
  for (int state = 0; state < HELP_STATE_COUNT; ++state) {
    if (IsEmpty(states_[state])) continue;
    // The name listed is the program's own text for the state, not the heading from the file,
    // which starts with the number.
    index_.push_back({STATES_TITLE, StateText(state), FirstSentence(states_[state].Field("cause")),
                      StateContext(state), ""});
  }
  for (IndexEntry& entry : FixedPageEntries()) index_.push_back(std::move(entry));
}

// Single contexts are matched first, then the three ranges, each including its base and excluding
// its end. Whatever falls in none of them gets NoSuchPage, so every number has an answer.
HelpPage HelpBook::PageFor(std::uint32_t context) const {
  switch (context) {
    case HELP_INDEX:
      return IndexPage();
    case HELP_USING_HELP:
      return UsingHelpPage();
    case HELP_NO_FUNCTION:
      return NoFunctionPage();
    case HELP_SEND_MESSAGE:
      return MessageBoxPage();
    default:
      break;
  }
  // The lower bound has to be tested first, since the context is unsigned and the subtraction
  // would wrap below the base. With three chapters, ManualContext(3) is the first context refused.
  if (context >= HELP_MANUAL_BASE &&
      context < ManualContext(static_cast<int>(manual_.Chapters().size()))) {
    return MakeManualPage(manual_, static_cast<int>(context - HELP_MANUAL_BASE));
  }
  if (context >= HELP_FUNCTION_BASE && context < FunctionContext(HELP_FUNCTION_COUNT)) {
    return FunctionPage(static_cast<int>(context - HELP_FUNCTION_BASE));
  }
  if (context >= HELP_ERROR_REPORT && context < StateContext(HELP_STATE_COUNT)) {
    return StatePage(static_cast<int>(context - HELP_ERROR_REPORT));
  }
  return NoSuchPage(context);
}

HelpPage HelpBook::IndexPage() const { return MakeIndexPage(index_); }

// Needs a position from 0 to HELP_FUNCTION_COUNT - 1, as PageFor's range test ensures; the vector
// is indexed without a check. StatePage relies on its own range in the same way.
HelpPage HelpBook::FunctionPage(int position) const {
  const ReferenceEntry& entry = functions_[position];
  if (IsEmpty(entry)) return NoSuchPage(FunctionContext(position));
  return MakeFunctionPage(entry, manual_);
}

HelpPage HelpBook::StatePage(int state) const {
  const ReferenceEntry& entry = states_[state];
  if (IsEmpty(entry)) return NoSuchPage(StateContext(state));
  return MakeStatePage(entry, state);
}

// Gives null, with the reason in problem, as soon as one reference file cannot be opened or is
// empty. The manual is loaded last, and its result is passed on without such a test.
std::unique_ptr<HelpBook> LoadHelpBook(const std::string& directory, std::string& problem) {
  std::vector<ReferenceEntry> functions;
  std::vector<ReferenceEntry> states;
  for (const auto& [name, entries] :
       {std::pair{HELP_FUNCTIONS_FILE, &functions}, std::pair{HELP_STATES_FILE, &states}}) {
    // The parts are simply joined, so directory must end in a separator, or be empty for the
    // working directory.
    const std::string path = directory + name;
    if (!ReadReferenceFile(path, *entries)) {
      problem = path + " cannot be opened.";
      return nullptr;
    }
    if (entries->empty()) {
      problem = path + " holds no entries.";
      return nullptr;
    }
  }
  problem.clear();
  return std::make_unique<HelpBook>(functions, states,
                                    Manual::Load(directory + HELP_MANUAL_FOLDER));
}

// Needs no HelpBook, so it can be shown when loading one failed. Directory and problem are
// escaped, because a path may hold characters such as & that HTML reads as markup.
HelpPage MissingHelpFilesPage(const std::string& directory, const std::string& problem) {
  const std::string where = directory.empty() ? "the working directory" : directory;
  HelpPage page{false, "Help files not found", ""};
  page.html =
      "<h1>Help files not found</h1>\n<p>The help files were not found. They were looked for in " +
      EscapeHtml(where) + " (" + HELP_FUNCTIONS_FILE + " and " + HELP_STATES_FILE + ").</p>\n<p>" +
      EscapeHtml(problem) +
      "</p>\n<p>They are installed in the folder help beside the program; install the "
      "program again to bring them back.</p>\n";
  return page;
}

}  // namespace varnel
