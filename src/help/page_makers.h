// How each kind of help page is written; HelpBook picks the maker for a
// context. Shared by the files of this folder only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_book.h"
#include "help/manual.h"

namespace varnel {

// ORDER GROUP: the sections of functions in the index, as the reference's
// group field names them.
struct FunctionGroup {
  const char* id;
  const char* title;
};
inline constexpr FunctionGroup FUNCTION_GROUPS[] = {
    {"math", "Mathematical functions"},
    {"string", "Strings and conversion"},
    {"file", "Files"},
    {"control", "Control and the value stack"},
    {"user", "User interaction"},
    {"view", "Views and drawing"},
};
// Where a function whose group is missing or unknown is listed, so that the
// index still holds every page.
inline constexpr const char* OTHER_FUNCTIONS_TITLE = "Other functions";
inline constexpr const char* STATES_TITLE = "Error messages";
inline constexpr const char* OTHER_PAGES_TITLE = "About help";
inline constexpr const char* MANUAL_TITLE = "The manual";
// Between a chapter's title and a section's in the names of sections.
inline constexpr const char* MANUAL_NAME_SEPARATOR = " \u203A ";

// The section title of a group field.
const char* FunctionGroupTitle(std::string_view group);

// The text up to and with the first full stop that ends a sentence.
std::string FirstSentence(std::string_view text);

// A page's last line: back to the index.
std::string IndexFooter();

HelpPage MakeFunctionPage(const ReferenceEntry& entry, const Manual& manual);
HelpPage MakeStatePage(const ReferenceEntry& entry, int state);
HelpPage MakeIndexPage(const std::vector<IndexEntry>& index);
HelpPage MessageBoxPage();
HelpPage NoFunctionPage();
HelpPage UsingHelpPage();
HelpPage NoSuchPage(std::uint32_t context);

HelpPage MakeManualPage(const Manual& manual, int chapter);
// Every readable chapter and each "##" section of the chapters after the
// contents.
std::vector<IndexEntry> ManualEntries(const Manual& manual);
// "Drawing \u203A The coordinate system": the chapter's title, and the
// section's when anchor names one.
std::string ManualSectionName(const ManualChapter& chapter, const std::string& anchor);
// The line "Explained in the manual:" of a guide field, or "" for none.
std::string GuideHtml(const Manual& manual, std::string_view field);

// The fixed pages the index lists under OTHER_PAGES_TITLE.
std::vector<IndexEntry> FixedPageEntries();

}  // namespace varnel
