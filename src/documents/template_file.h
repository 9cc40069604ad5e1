// Templates: which output views a document has, what they are called, which
// program belongs to each of them and which program Execute runs.
#pragma once

#include <cstdint>
#include <string>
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
};

// Finds fields.templateFile (falling back to "DEFAULT.TML") and reads it.
// A template that is not found changes nothing but templateFile, which then
// holds the last path tried.
void LoadTemplate(TemplateFields& fields, const Platform& platform);

// The program file of view index, found by the file search with the
// fallback "default0.prg"; the last path tried when none is found. An index
// without descriptor has no program file of its own.
std::string ViewProgramPath(const TemplateFields& fields, int index, const Platform& platform);

// The DescriptionText of the template at path itself (no search), "" without.
std::string ReadTemplateDescription(const std::string& path);

}  // namespace varnel
