#pragma once
// The standard automation font object: name (its default value), size in points, bold, italic.

#include <string>

#include "platform/variant.h"

namespace velkoro {

class Font : public AutomationObject {
 public:
  Font() = default;
  Font(std::string name, double size, bool bold = false, bool italic = false)
      : name_(std::move(name)), size_(size), bold_(bold), italic_(italic) {}

  std::string_view TypeName() const override { return "Font"; }
  std::string DefaultText() const override { return name_; }

  const std::string& name() const { return name_; }
  double size() const { return size_; }
  bool bold() const { return bold_; }
  bool italic() const { return italic_; }

  void set_name(std::string name) { name_ = std::move(name); }
  // Sizes are kept to four decimals, as the font object stores them; a size that is not positive
  // or beyond what a font can take is refused with the platform's invalid-property-value error.
  void set_size(double size);
  void set_bold(bool bold) { bold_ = bold; }
  void set_italic(bool italic) { italic_ = italic; }

  friend bool operator==(const Font& a, const Font& b) {
    return a.name_ == b.name_ && a.size_ == b.size_ && a.bold_ == b.bold_ &&
           a.italic_ == b.italic_;
  }

 private:
  std::string name_ = "ＭＳ Ｐゴシック";
  double size_ = 9;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace velkoro
