/*
 * Serves a control as its container on Qt: stored properties, ambient font, sizes in twips,
 * message boxes, today's date and events. Property reads and writes go through to ContainerSite,
 * except where a load override stands in: overrides_ holds the substitute the control reads,
 * overridden_ the value to save in its place. The two are set and removed together, and
 * WriteProperty() depends on that. Without a surface, 96 dpi and the application's font are used
 * and the surface size is 0.
 */
#include "qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <cmath>

#include "automation/registry.h"
#include "platform/errors.h"
#include "platform/ole_color.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_text.h"

namespace velkoro::qt {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kFallbackDpi = 96;

// Any value other than kYesNo gives a single OK button.
QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  return buttons == MessageButtons::kYesNo ? QMessageBox::Yes | QMessageBox::No
                                           : QMessageBox::StandardButtons(QMessageBox::Ok);
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kCritical:
      return QMessageBox::Critical;
    case MessageIcon::kNone:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// Escape also arrives as a button: Qt takes the only button with the No role as the escape button,
// so a Yes/No box dismissed that way answers kNo.
MessageAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::kYes;
    case QMessageBox::No:
      return MessageAnswer::kNo;
    default:
      return MessageAnswer::kOk;
  }
}

}  // namespace

QtHost::QtHost(QWidget* surface) : ContainerSite({}), surface_(surface) {}

void QtHost::readBagFile(const std::filesystem::path& path) {
  bag() = ReadBagFile(path);
}

void QtHost::writeBagFile(const std::filesystem::path& path, bool overwrite) const {
  WriteBagFile(path, bag(), overwrite);
}

double QtHost::dpiX() const {
  return surface_ ? surface_->logicalDpiX() : kFallbackDpi;
}

double QtHost::dpiY() const {
  return surface_ ? surface_->logicalDpiY() : kFallbackDpi;
}

// Rounds to the nearest pixel. At 96 dpi a pixel is 15 twips, so 300 twips give 300 * 96 / 1440 =
// 20 pixels.
int QtHost::toPixelsX(double twips) const {
  return static_cast<int>(std::lround(twips * dpiX() / kTwipsPerInch));
}

int QtHost::toPixelsY(double twips) const {
  return static_cast<int>(std::lround(twips * dpiY() / kTwipsPerInch));
}

// Left unrounded, so that callers choose when to round; SurfaceWidth() does so on its result.
double QtHost::toTwipsX(double pixels) const {
  return pixels * kTwipsPerInch / dpiX();
}

double QtHost::toTwipsY(double pixels) const {
  return pixels * kTwipsPerInch / dpiY();
}

std::shared_ptr<Font> QtHost::AmbientFont() {
  const QFont font = surface_ ? surface_->font() : QApplication::font();
  return ToFont(font);
}

void QtHost::overrideLoad(const std::string& key, const Variant& value) {
  // Only the first override of a key records what it held. With 1 stored, overriding with 2 and
  // then 3 leaves 1 in overridden_ and 3 in overrides_.
  if (!overridden_.Find(key)) {
    const Variant* held = BagOrLoadDefault(key);
    overridden_.Set(key, held ? *held : DefaultOf(key));
  }
  overrides_.Set(key, value);
}

// The bag was never altered by the override, so the next read of the key simply finds the stored
// value again.
void QtHost::restoreLoad(const std::string& key) {
  overrides_.Remove(key);
  overridden_.Remove(key);
}

void QtHost::clearLoadOverrides() {
  overrides_.RemoveAll();
  overridden_.RemoveAll();
}

Variant QtHost::ReadProperty(std::string_view key, const Variant& default_value) {
  const std::string name(key);
  // An overridden key returns here and is not added to bag_keys_read_, which lists only keys whose
  // value came from the bag.
  if (const Variant* v = overrides_.Find(name)) return *v;
  if (bag().Find(name)) bag_keys_read_.push_back(name);
  return ContainerSite::ReadProperty(key, default_value);
}

// A value the load overrode is saved as what the key held before.
void QtHost::WriteProperty(std::string_view key, const Variant& value,
                           const Variant& default_value) {
  const Variant* override_value = overrides_.Find(std::string(key));
  // Equality means the control still holds the substitute. With 1 held before and 2 as the
  // override, writing 2 saves 1, while writing 5 saves 5 as a real change. The lookup in
  // overridden_ needs no null check because overrideLoad() fills both tables.
  if (override_value && *override_value == value) {
    ContainerSite::WriteProperty(key, *overridden_.Find(std::string(key)), default_value);
  } else {
    ContainerSite::WriteProperty(key, value, default_value);
  }
}

void QtHost::PropertyChanged(std::string_view name) {
  emit propertyChanged(ToQString(name));
}

int32_t QtHost::SurfaceWidth() {
  return surface_ ? static_cast<int32_t>(std::lround(toTwipsX(surface_->width()))) : 0;
}

int32_t QtHost::SurfaceHeight() {
  return surface_ ? static_cast<int32_t>(std::lround(toTwipsY(surface_->height()))) : 0;
}

// Modal over the surface's window; an empty title is the application's name, as the platform
// titles a box that names none.
MessageAnswer QtHost::ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                                  std::string_view title) {
  const QString caption = title.empty() ? QApplication::applicationName() : ToQString(title);
  QString message = ToQString(text);
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(IconOf(icon), caption, message, ButtonsOf(buttons), surface_);
  box.setObjectName("velkoroMessageBox");
  // exec() runs its own event loop and returns only when the box is answered, so other events are
  // handled while the caller waits.
  return AnswerOf(box.exec());
}

DateKey QtHost::Today() {
  // The explicit this-> is needed because the local variable of the same name is already in scope
  // in its own initializer.
  const QDate today = this->today();
  return DateKey(std::chrono::year{today.year()} / today.month() / today.day());
}

// The sink still takes the positional list; the widget's signals are made from it.
void QtHost::RaiseDateEvent(EventId event, DateEvent& date_event) {
  // With no sink set the event is dropped and date_event comes back as it was passed.
  if (event_sink_) automation::RaiseAsArguments(event, date_event, event_sink_);
}

void QtHost::RaisePageMove(EventId event, PageMove& move) {
  if (event_sink_) automation::RaiseAsArguments(event, move, event_sink_);
}

}  // namespace velkoro::qt
