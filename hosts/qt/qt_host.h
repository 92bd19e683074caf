#pragma once
// The desktop container of one control: the property bag (in memory, read from and written to
// the JSON bag file), run or design mode as the application says, the control surface's colour,
// border, appearance, font and size, message boxes as QMessageBox, change notification as a Qt
// signal, today's date from the desktop's clock, and the control's events handed to a sink.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bag_file.h"
#include "container_site.h"

namespace velkoro::qt {

class QtHost : public QObject, public ContainerSite {
  Q_OBJECT

 public:
  using EventSink = std::function<void(EventId, std::vector<Variant>&)>;

  // The surface is the widget the control draws on: its size is the control's size, and it is
  // the parent of the message boxes.
  explicit QtHost(QWidget* surface);

  // True for a running application, false for a form designer. Read by the control's load.
  void setRunMode(bool run) { run_mode_ = run; }
  bool runMode() const { return run_mode_; }
  // The date the control takes for today; an invalid date (the default) is the clock's today.
  void setToday(QDate today) { today_ = today; }
  QDate today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
  bool todayFixed() const { return today_.isValid(); }
  void setEventSink(EventSink sink) { event_sink_ = std::move(sink); }

  // Values a load reads for keys the bag does not hold, before the control's own defaults.
  void setLoadDefaults(PropertyBag defaults) { set_load_defaults(std::move(defaults)); }
  // A value a load reads in place of what the bag (or the defaults) give for the key: how the
  // widget leaves out a value the control refused. Saving keeps what the key held before for as
  // long as the control holds the override, so nothing stored is lost by leaving it out.
  void overrideLoad(const std::string& key, const Variant& value);
  // The key reads from the bag (or the defaults) again.
  void restoreLoad(const std::string& key);
  bool loadOverridden(const std::string& key) const { return overrides_.Find(key) != nullptr; }
  void clearLoadOverrides();
  // The keys of the bag that loads have read since the last clear, in the order read.
  const std::vector<std::string>& bagKeysRead() const { return bag_keys_read_; }
  void clearBagKeysRead() { bag_keys_read_.clear(); }
  // Reading raises BagFileError naming the file or the key at fault; a refused file changes
  // nothing. Writing raises BagFileError for a value the file cannot hold and FileError when the
  // file system fails; an existing file is replaced only with overwrite.
  void readBagFile(const std::filesystem::path& path);
  void writeBagFile(const std::filesystem::path& path, bool overwrite) const;

  // The screen's logical dots per inch along each axis, which twips are measured against.
  double dpiX() const;
  double dpiY() const;
  int toPixelsX(double twips) const;
  int toPixelsY(double twips) const;
  double toTwipsX(double pixels) const;
  double toTwipsY(double pixels) const;

  std::shared_ptr<Font> surfaceFont() const { return surface_font(); }

  // HostServices.
  std::optional<bool> AmbientUserMode() override { return run_mode_; }
  std::shared_ptr<Font> AmbientFont() override;
  Variant ReadProperty(std::string_view key, const Variant& default_value) override;
  void WriteProperty(std::string_view key, const Variant& value,
                     const Variant& default_value) override;
  void PropertyChanged(std::string_view name) override;
  int32_t SurfaceWidth() override;
  int32_t SurfaceHeight() override;
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::string_view title) override;
  DateKey Today() override;
  void RaiseDateEvent(EventId event, DateEvent& date_event) override;
  void RaisePageMove(EventId event, PageMove& move) override;

 signals:
  // The control announced a change of a property, under its notification name.
  void propertyChanged(const QString& name);
  // The surface's back colour, border style, appearance or font changed.
  void surfaceChanged();

 private:
  QPointer<QWidget> surface_;
  bool run_mode_ = true;
  QDate today_;
  void SurfaceChanged() override { emit surfaceChanged(); }

  PropertyBag overrides_;
  PropertyBag overridden_;  // what each overridden key held before
  std::vector<std::string> bag_keys_read_;
  EventSink event_sink_;
};

}  // namespace velkoro::qt
