// The help pages: one for each context number the program opens help at,
// made from the function reference (functions.txt) and the texts of the
// error states (states.txt), so that neither can drift from the builtin
// table or the state list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "help/manual.h"
#include "help/reference_file.h"

namespace varnel {

inline constexpr const char* HELP_FUNCTIONS_FILE = "functions.txt";
inline constexpr const char* HELP_STATES_FILE = "states.txt";

struct HelpPage {
  bool found = false;  // false: a page saying there is no page for the context
  std::string title;   // plain text, for the window's caption
  std::string html;    // the body, colours left to the viewer's palette
};

// One line of the index: a page and where the index lists it.
struct IndexEntry {
  std::string section;
  std::string label;
  std::string summary;  // plain text, the first sentence of the page
  std::uint32_t context = 0;
  std::string fragment;  // the place in the page, "" for its top
};

class HelpBook {
 public:
  // Entries of functions are matched to the builtin table by name and those
  // of states by number; entries that match nothing are left out. The
  // manual's chapters come first in the index.
  HelpBook(const std::vector<ReferenceEntry>& functions, const std::vector<ReferenceEntry>& states,
           Manual manual = Manual());

  HelpPage PageFor(std::uint32_t context) const;
  HelpPage IndexPage() const;
  // Every page, in the order the index shows them.
  const std::vector<IndexEntry>& Index() const { return index_; }
  const Manual& TheManual() const { return manual_; }

 private:
  HelpPage FunctionPage(int position) const;
  HelpPage StatePage(int state) const;
  void BuildIndex();

  // Indexed by function position and state number; entries the files do
  // not hold are empty and have no page.
  std::vector<ReferenceEntry> functions_;
  std::vector<ReferenceEntry> states_;
  std::vector<IndexEntry> index_;
  Manual manual_;
};

// Reads both files from directory (which ends with a separator or is
// empty); null with the reason in problem when either cannot be read or
// holds no entries. The manual is read from its folder manual; a chapter
// that cannot be read has a page saying so.
std::unique_ptr<HelpBook> LoadHelpBook(const std::string& directory, std::string& problem);

// The one page shown when the help files cannot be read: where they were
// looked for and why they could not be used.
HelpPage MissingHelpFilesPage(const std::string& directory, const std::string& problem);

}  // namespace varnel
