#include "authoring/editor/DiscDocument.h"

#include "authoring/DiscCheck.h"

namespace authoring::editor {

DiscDocument::DiscDocument(std::string bytes, DocumentFile file)
    : file_(file), bytes_(std::move(bytes)), saved_(bytes_) {}

config::TextEncoding DiscDocument::Encoding() const { return config::DetectTextEncoding(bytes_); }
bool DiscDocument::IsUtf8WithoutMark() const { return false; }
bool DiscDocument::OffersConversion() const { return false; }
ConversionResult DiscDocument::ConvertToWindows1253() { return {false, "not yet", false}; }
std::string DiscDocument::ShownText() const { return config::Utf8FromCp1253(config::DecodeProfileText(bytes_)); }
FieldValue DiscDocument::Value(FieldId) const { return {}; }
EditResult DiscDocument::CheckText(FieldId, const std::string&) const { return {false, "not yet", false, 0}; }
EditResult DiscDocument::SetText(FieldId, const std::string&) { return {false, "not yet", false, 0}; }
EditResult DiscDocument::SetFlag(FieldId, bool) { return {false, "not yet", false, 0}; }
std::string DiscDocument::SectionAt(int) const { return ""; }
std::string DiscDocument::KeyAt(int) const { return ""; }

std::optional<FieldId> FieldOfFinding(const std::string&, int, const std::string&, const DiscDocument&) {
  return std::nullopt;
}
std::optional<FieldId> FieldOfFinding(const Finding& f, const DiscDocument& doc) {
  return FieldOfFinding(f.file, f.line, f.key, doc);
}

}  // namespace authoring::editor
