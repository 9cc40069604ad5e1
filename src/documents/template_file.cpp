#include "documents/template_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/file_search.h"
#include "platform/profile_file.h"

namespace varnel {
namespace {

constexpr std::size_t INTEGER_BUFFER = 10;
constexpr std::size_t NAME_BUFFER = 128;
constexpr std::size_t DESCRIPTION_BUFFER = 500;
constexpr const char* DEFAULT_TEMPLATE = "DEFAULT.TML";

std::int32_t ReadInteger(const ProfileFile& profile, const std::string& section, const char* key,
                         const char* defaultValue) {
  return ProfileInteger(profile.GetString(section, key, defaultValue, INTEGER_BUFFER));
}

ViewDescriptor ReadView(const ProfileFile& profile, int index) {
  const std::string section = "View" + std::to_string(index);
  ViewDescriptor view;
  view.programFile = profile.GetString(section, "ProgramFileName", "", NAME_BUFFER);
  view.title = profile.GetString(section, "TitleText", "", NAME_BUFFER);
  // Kept in 8 bits: "258" is a graphics view.
  view.type = static_cast<std::uint8_t>(ReadInteger(profile, section, "TypeOfView", "1"));
  return view;
}

// The part of a path after its last separator, and the part up to it.
std::string NameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// False, changing nothing, when the file is there but cannot be read.
bool ReadTemplate(TemplateFields& fields, const std::string& path) {
  const ProfileFile profile = ProfileFile::Load(path);
  if (profile.Unreadable()) return false;
  fields.templateFolder = FolderOf(path);
  // A view index of MAX_TEMPLATE_VIEWS or more would be taken for the main
  // input window wherever views are told apart, so no template has more.
  // Kept in 16 bits, as the count always was.
  auto count = static_cast<std::int16_t>(ReadInteger(profile, "Description", "NoOfViews", ""));
  fields.viewCount = std::min(count, MAX_TEMPLATE_VIEWS);
  fields.mainProgramFile = profile.GetString("Description", "MainProgramFileName", "", NAME_BUFFER);
  if (fields.viewCount <= 0) return true;
  std::vector<ViewDescriptor> views;
  views.reserve(static_cast<std::size_t>(fields.viewCount));
  for (int i = 0; i < fields.viewCount; ++i) views.push_back(ReadView(profile, i));
  fields.viewDescriptors = std::move(views);
  return true;
}

}  // namespace

// The search of the template named and the one of the default are made
// apart, so that the document can tell which of them it got.
TemplateFound LoadTemplate(TemplateFields& fields, const Platform& platform) {
  if (fields.templateFile.empty()) fields.templateFile = DEFAULT_TEMPLATE;
  std::string path = fields.templateFile;
  if (LocateFile(path, "", platform, fields.documentFolder)) {
    if (!ReadTemplate(fields, path)) return TemplateFound::Unreadable;
    fields.templateFile = path;
    return TemplateFound::Named;
  }
  // The default is searched once, and not again when it was the name.
  path = DEFAULT_TEMPLATE;
  if (NameOf(fields.templateFile) == DEFAULT_TEMPLATE ||
      !LocateFile(path, "", platform, fields.documentFolder)) {
    return TemplateFound::None;
  }
  return ReadTemplate(fields, path) ? TemplateFound::Default : TemplateFound::None;
}

bool LocateProgramFile(const TemplateFields& fields, std::string& path,
                       std::string_view defaultName, const Platform& platform) {
  return LocateFile(path, defaultName, platform, fields.documentFolder, fields.templateFolder);
}

std::string ViewProgramPath(const TemplateFields& fields, int index, const Platform& platform) {
  std::string path;
  if (index >= 0 && static_cast<std::size_t>(index) < fields.viewDescriptors.size()) {
    path = fields.viewDescriptors[static_cast<std::size_t>(index)].programFile;
  }
  LocateProgramFile(fields, path, "default0.prg", platform);
  return path;
}

bool IsTemplatePath(std::string_view path) {
  constexpr std::string_view EXTENSION = ".tml";
  if (path.size() < EXTENSION.size()) return false;
  const std::string_view extension = path.substr(path.size() - EXTENSION.size());
  return std::equal(extension.begin(), extension.end(), EXTENSION.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::string ReadTemplateDescription(const std::string& path) {
  return ReadProfileString(path, "Description", "DescriptionText", "", DESCRIPTION_BUFFER);
}

}  // namespace varnel
