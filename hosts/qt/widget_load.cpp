// How the widget loads its control: what the control refuses while loading (a bag value, the
// definition file, the day taken for today) is left out, one thing at a time, until the control
// loads; the first refusal is reported with what was left out and what to do about it.

#include <QComboBox>
#include <QToolButton>
#include <initializer_list>

#include "core/errors.h"
#include "grid_view.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "velkoro_widget.h"

namespace velkoro::qt {
namespace {

// Each try leaves out one more thing; a bag holds at most one value per persisted property,
// and there are the definition file and today besides.
size_t MaxLoadTries() {
  return PersistedProperties().size() + 3;
}

const std::string kDateDefFileKey = "DateDefFile";

// The definition file is the only file a load reads.
bool IsDefinitionFileError(const AutomationError& error) {
  if (const auto* own = dynamic_cast<const VelkoroError*>(&error)) {
    return own->code() >= ErrorCode::kDefFileFormat && own->code() <= ErrorCode::kDefFileAutumnMonth;
  }
  for (PlatformError file_error : {PlatformError::kFileNotFound, PlatformError::kPathNotFound,
                                   PlatformError::kPathFileAccessError,
                                   PlatformError::kPermissionDenied}) {
    if (error.number() == RaisedNumber(file_error)) return true;
  }
  return false;
}

const PersistedProperty* PropertyOfBagKey(std::string_view key) {
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.bag_key == key) return &p;
  }
  return nullptr;
}

QString Quoted(const QString& text) {
  return QStringLiteral("「%1」").arg(text);
}

}  // namespace

void VelkoroWidget::createControl(bool run_mode) {
  // The control that raised an event is still running it: it is replaced once it returns.
  if (events_running_ > 0) {
    QMetaObject::invokeMethod(
        this, [this, run_mode] { createControl(run_mode); }, Qt::QueuedConnection);
    return;
  }
  host_.setRunMode(run_mode);
  host_.clearLoadOverrides();
  load_problem_.reset();
  std::vector<LeftOut> left_out;
  bool loaded = false;
  for (size_t tries = 0; tries < MaxLoadTries() && !loaded; ++tries) {
    bool again = false;
    loaded = tryLoad([&](const AutomationError& e) {
      if (!load_problem_) {
        load_problem_ = VelkoroLoadProblem{e.number(), ToQString(e.description()), {}};
      }
      std::optional<LeftOut> step = leaveOutFault(e);
      again = step.has_value();
      if (step) left_out.push_back(std::move(*step));
    });
    if (!loaded && !again) break;
  }
  if (loaded && left_out.size() > 1) putBackWhatLoads(left_out);
  ++loads_;
  if (load_problem_) {
    QStringList advice;
    for (const LeftOut& step : left_out) advice << step.message;
    if (advice.isEmpty()) advice << tr("読み込めたところまでで表示しています。");
    load_problem_->advice = advice.join(QLatin1Char('\n'));
    if (!quiet_loads_) reportLoadProblem();
  }
  if (!control_) return;
  const bool input = control_->user_mode();
  for (QWidget* child : std::initializer_list<QWidget*>{combo_, buttons_[0], buttons_[1],
                                                        buttons_[2], buttons_[3]}) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents, !input);
  }
  grid_->setFocusPolicy(input ? Qt::StrongFocus : Qt::NoFocus);
  focus_day_ = 0;
  hovered_ = QDate();
  syncAll();
  anchor_ = QDate();
  checkPage();
  checkSelection();
  emit controlReplaced();
}

// A failure that is no refusal of the control (out of memory) ends the tries: nothing left out
// would help.
template <typename OnRefusal>
bool VelkoroWidget::tryLoad(OnRefusal&& on_refusal) {
  host_.clearBagKeysRead();
  try {
    loadNewControl();
    return true;
  } catch (const AutomationError& e) {
    on_refusal(e);
  } catch (...) {
    const ReportedError error = CurrentError();
    if (!load_problem_) load_problem_ = VelkoroLoadProblem{error.number, error.description, {}};
  }
  return false;
}

// The value read last is not always the one at fault: each bag value left out before the last
// one goes back in when the control loads with it.
void VelkoroWidget::putBackWhatLoads(std::vector<LeftOut>& left_out) {
  for (size_t i = left_out.size() - 1; i-- > 0;) {
    const LeftOut step = left_out[i];
    if (step.key.empty()) continue;
    host_.restoreLoad(step.key);
    if (tryLoad([](const AutomationError&) {})) {
      left_out.erase(left_out.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      host_.overrideLoad(step.key, step.value);
    }
  }
  // The last try may have been one that failed: load once more with what is left out now.
  if (!tryLoad([](const AutomationError&) {})) qWarning("velkoro: the control no longer loads");
}

// The new control is made while the old one is still shown: a message box of its creation runs
// an event loop that repaints the widget.
void VelkoroWidget::loadNewControl() {
  auto fresh = std::make_unique<Velkoro>(host_);
  destroyControl();
  control_ = std::move(fresh);
  subscription_ =
      control_->constituents().Subscribe([this](const Change& change) { modelChanged(change); });
  control_->Load();
  control_->Resize();
}

std::optional<VelkoroWidget::LeftOut> VelkoroWidget::leaveOutFault(const AutomationError& error) {
  if (IsDefinitionFileError(error) && !host_.loadOverridden(kDateDefFileKey)) {
    const QString file =
        ToQString(host_.ReadProperty(kDateDefFileKey, DefaultOf(kDateDefFileKey)).DisplayText());
    host_.overrideLoad(kDateDefFileKey, Variant(std::string()));
    return LeftOut{{}, {}, tr("定義ファイル%1の誤りです。示された行を直すか削除するか、DateDefFile で別の"
              "ファイルを指定してください（空にすると読みません）。このファイルを読まずに"
              "表示しています。")
                               .arg(Quoted(file))};
  }
  // The value the load read last is the likeliest to have failed; a later try finds an
  // earlier one if it was not.
  const auto& read = host_.bagKeysRead();
  for (auto key = read.rbegin(); key != read.rend(); ++key) {
    if (host_.loadOverridden(*key)) continue;
    const PersistedProperty* property = PropertyOfBagKey(*key);
    if (!property) continue;
    const QString value = ToQString(host_.bag().Find(*key)->DisplayText());
    host_.overrideLoad(*key, property->default_value);
    const QString where = bag_file_.empty()
                              ? tr("保存されたプロパティ")
                              : Quoted(QString::fromStdString(bag_file_.string()));
    return LeftOut{*key, property->default_value,
                   tr("%1の %2 の値 %3 は使えません。既定値 %4 で表示しています。正しい値を"
                      "設定して保存してください。")
                       .arg(where, ToQString(property->name), Quoted(value),
                            Quoted(ToQString(property->default_value.DisplayText())))};
  }
  if (host_.todayFixed()) {
    const QDate today = host_.today();
    host_.setToday({});
    return LeftOut{{}, {},
                   tr("今日とする日付 %1 からでは SpanPrev と SpanFore のページが %2 年から %3 年"
                      "に収まりません。時計の今日で表示しています。")
                       .arg(today.toString(Qt::ISODate))
                       .arg(kMinDateYear)
                       .arg(kMaxDateYear)};
  }
  return std::nullopt;
}

// In the constructor nobody listens yet: the report waits for the event loop, and is dropped
// if another load has come first.
void VelkoroWidget::reportLoadProblem() {
  const auto report = [this, load = loads_] {
    if (load != loads_ || !load_problem_) return;
    const VelkoroLoadProblem problem = *load_problem_;
    emit errorRaised(problem.number, problem.description);
    emit loadFailed(problem.number, problem.description, problem.advice);
  };
  if (constructed_) {
    report();
  } else {
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
  }
}

}  // namespace velkoro::qt
