// Templates: which output views a document has, what they are called, which
// program belongs to each of them and which program Execute runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class Platform;

inline constexpr std::uint8_t VIEW_TYPE_GRAPHICS = 2;

// View indexes from here on name the main input window, so a template has
// fewer views than this.
inline constexpr std::int16_t MAX_TEMPLATE_VIEWS = 999;

// One view of a template.
struct ViewDescriptor {
  std::uint8_t type = 1;  // TypeOfView; every value but VIEW_TYPE_GRAPHICS is a text view
  std::string title;
  std::string programFile;

  bool IsGraphics() const { return type == VIEW_TYPE_GRAPHICS; }
};

// What loading a template fills in; the document is made of these.
struct TemplateFields {
  std::string templateFile = "DEFAULT.TML";
  std::string mainProgramFile;
  std::int16_t viewCount = 0;
  // Holds viewCount descriptors after a load with views. A template of no
  // views leaves the descriptors of an earlier one, which a count of 0 hides.
  std::vector<ViewDescriptor> viewDescriptors;
  // The folder of the document the template serves, ending with a
  // separator, or "": the template and its programs are also looked for
  // there.
  std::string documentFolder;
  // The folder of the template last read, ending with a separator, or "":
  // its programs are looked for there last.
  std::string templateFolder;
};

// What LoadTemplate read.
enum class TemplateFound {
  Named,    // the template named: templateFile holds its full path
  Default,  // DEFAULT.TML in place of the template named, which templateFile keeps
  None,     // nothing: every field is as it was
  // The template named is there but cannot be read (no regular file, too
  // large): every field is as it was, and the user is told.
  Unreadable,
};

// Finds fields.templateFile (falling back to "DEFAULT.TML") and reads it.
// The name is kept when the template named is not found, so that a save
// still names it: the template may only be out of reach for a while.
TemplateFound LoadTemplate(TemplateFields& fields, const Platform& platform);

// The file search for one of the template's programs: after the usual
// places, the document's folder and the template's own.
bool LocateProgramFile(const TemplateFields& fields, std::string& path,
                       std::string_view defaultName, const Platform& platform);

// The program file of view index, found by the program search with the
// fallback "default0.prg"; the last path tried when none is found. An index
// without descriptor has no program file of its own.
std::string ViewProgramPath(const TemplateFields& fields, int index, const Platform& platform);

// Whether path names a template by its extension, .tml in any letter case.
bool IsTemplatePath(std::string_view path);

// The DescriptionText of the template at path itself (no search), "" without.
std::string ReadTemplateDescription(const std::string& path);

}  // namespace varnel
