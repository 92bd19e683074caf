// How the widget loads its control: what the control refuses while loading (a bag value, the
// definition file, the day taken for today) is left out, one thing at a time, until the control
// loads; the first refusal is reported with what was left out and what to do about it.

#include <initializer_list>

#include "core/errors.h"
#include "grid_view.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "velkoro_widget_p.h"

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
  if (d_->events_running > 0) {
    QMetaObject::invokeMethod(
        this, [this, run_mode] { createControl(run_mode); }, Qt::QueuedConnection);
    return;
  }
  d_->host.setRunMode(run_mode);
  d_->host.clearLoadOverrides();
  d_->load_problem.reset();
  std::vector<LeftOut> left_out;
  bool loaded = false;
  for (size_t tries = 0; tries < MaxLoadTries() && !loaded; ++tries) {
    bool again = false;
    loaded = tryLoad([&](const AutomationError& e) {
      if (!d_->load_problem) {
        d_->load_problem = VelkoroLoadProblem{e.number(), ToQString(e.description()), {}};
      }
      std::optional<LeftOut> step = leaveOutFault(e);
      again = step.has_value();
      if (step) left_out.push_back(std::move(*step));
    });
    if (!loaded && !again) break;
  }
  if (loaded && left_out.size() > 1) putBackWhatLoads(left_out);
  ++d_->loads;
  if (d_->load_problem) {
    QStringList advice;
    for (const LeftOut& step : left_out) advice << step.message;
    if (advice.isEmpty()) advice << tr("読み込めたところまでで表示しています。");
    d_->load_problem->advice = advice.join(QLatin1Char('\n'));
    if (!d_->quiet_loads) reportLoadProblem();
  }
  if (!d_->control) return;
  const bool input = d_->control->user_mode();
  for (QWidget* child : std::initializer_list<QWidget*>{d_->combo, d_->buttons[0], d_->buttons[1],
                                                        d_->buttons[2], d_->buttons[3]}) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents, !input);
  }
  d_->grid->setFocusPolicy(input ? Qt::StrongFocus : Qt::NoFocus);
  d_->focus_day = 0;
  d_->hovered = QDate();
  syncAll();
  d_->anchor = QDate();
  checkPage();
  checkSelection();
  emit controlReplaced();
}

// A failure that is no refusal of the control (out of memory) ends the tries: nothing left out
// would help.
template <typename OnRefusal>
bool VelkoroWidget::tryLoad(OnRefusal&& on_refusal) {
  d_->host.clearBagKeysRead();
  try {
    loadNewControl();
    return true;
  } catch (const AutomationError& e) {
    on_refusal(e);
  } catch (...) {
    const ReportedError error = CurrentError();
    if (!d_->load_problem) d_->load_problem = VelkoroLoadProblem{error.number, error.description, {}};
  }
  return false;
}

// The value read last is not always the one at fault: each bag value left out before the last
// one goes back in when the control loads with it.
void VelkoroWidget::putBackWhatLoads(std::vector<LeftOut>& left_out) {
  for (size_t i = left_out.size() - 1; i-- > 0;) {
    const LeftOut step = left_out[i];
    if (step.key.empty()) continue;
    d_->host.restoreLoad(step.key);
    if (tryLoad([](const AutomationError&) {})) {
      left_out.erase(left_out.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      d_->host.overrideLoad(step.key, step.value);
    }
  }
  // The last try may have been one that failed: load once more with what is left out now.
  if (!tryLoad([](const AutomationError&) {})) qWarning("velkoro: the control no longer loads");
}

// The new control is made while the old one is still shown: a message box of its creation runs
// an event loop that repaints the widget.
void VelkoroWidget::loadNewControl() {
  auto fresh = std::make_unique<Velkoro>(d_->host);
  destroyControl();
  d_->control = std::move(fresh);
  d_->subscription =
      d_->control->constituents().Subscribe([this](const Change& change) { modelChanged(change); });
  d_->control->Load();
  d_->control->Resize();
}

std::optional<VelkoroWidget::LeftOut> VelkoroWidget::leaveOutFault(const AutomationError& error) {
  if (IsDefinitionFileError(error) && !d_->host.loadOverridden(kDateDefFileKey)) {
    const QString file =
        ToQString(d_->host.ReadProperty(kDateDefFileKey, DefaultOf(kDateDefFileKey)).DisplayText());
    d_->host.overrideLoad(kDateDefFileKey, Variant(std::string()));
    return LeftOut{{}, {}, tr("定義ファイル%1の誤りです。示された行を直すか削除するか、DateDefFile で別の"
              "ファイルを指定してください（空にすると読みません）。このファイルを読まずに"
              "表示しています。")
                               .arg(Quoted(file))};
  }
  // The value the load read last is the likeliest to have failed; a later try finds an
  // earlier one if it was not.
  const auto& read = d_->host.bagKeysRead();
  for (auto key = read.rbegin(); key != read.rend(); ++key) {
    if (d_->host.loadOverridden(*key)) continue;
    const PersistedProperty* property = PropertyOfBagKey(*key);
    if (!property) continue;
    const QString value = ToQString(d_->host.bag().Find(*key)->DisplayText());
    d_->host.overrideLoad(*key, property->default_value);
    const QString where = d_->bag_file.empty()
                              ? tr("保存されたプロパティ")
                              : Quoted(QString::fromStdString(d_->bag_file.string()));
    return LeftOut{*key, property->default_value,
                   tr("%1の %2 の値 %3 は使えません。既定値 %4 で表示しています。正しい値を"
                      "設定して保存してください。")
                       .arg(where, ToQString(property->name), Quoted(value),
                            Quoted(ToQString(property->default_value.DisplayText())))};
  }
  if (d_->host.todayFixed()) {
    const QDate today = d_->host.today();
    d_->host.setToday({});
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
  const auto report = [this, load = d_->loads] {
    if (load != d_->loads || !d_->load_problem) return;
    const VelkoroLoadProblem problem = *d_->load_problem;
    emit errorRaised(problem.number, problem.description);
    emit loadFailed(problem.number, problem.description, problem.advice);
  };
  if (d_->constructed) {
    report();
  } else {
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
  }
}

}  // namespace velkoro::qt
