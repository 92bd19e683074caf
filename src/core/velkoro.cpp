// The façade's members hand each call to the control behind it (core/velkoro_private.h), which
// keeps the state and does the work. Nothing is decided here, so a member's meaning is read in
// the private implementation's source of its subsystem.

#include "core/velkoro.h"

#include <utility>

#include "core/velkoro_private.h"

namespace velkoro {

// The private object is built before the constructor body runs, so if that throws, no half-made
// control is left behind. d_ is set only here and the class cannot be copied, which is why the
// members below use it without a null check. VelkoroPrivate keeps a reference to host, not a copy.
Velkoro::Velkoro(HostServices& host) : d_(std::make_unique<VelkoroPrivate>(host)) {}
// Defaulted here and not in the header because unique_ptr must see the complete VelkoroPrivate to
// delete it. The header only declares that class, so a destructor defaulted there would not
// compile in a host's source.
Velkoro::~Velkoro() = default;

// Static, so it goes to the class and not through d_; a host can call it before it has a control.
bool Velkoro::IsOn(const Variant& value) {
  return VelkoroPrivate::IsOn(value);
}
void Velkoro::Load() {
  d_->Load();
}
void Velkoro::Save() {
  d_->Save();
}
void Velkoro::Reset() {
  d_->Reset();
}
// Const on a façade member stops at the pointer: d_ hands out a non-const VelkoroPrivate even
// here, so the compiler would accept a call that changes state. The promise holds only while the
// private counterpart is const too.
std::shared_ptr<TypeCalError> Velkoro::CalError() const {
  return d_->CalError();
}
bool Velkoro::user_mode() const {
  return d_->user_mode();
}
// The default colour argument exists only in the façade's declaration. The private member has
// none, so a call from inside the control must name the colour.
void Velkoro::AddOnDate(double date, const Variant& db_color) {
  d_->AddOnDate(date, db_color);
}
void Velkoro::RemoveOnDate(double date) {
  d_->RemoveOnDate(date);
}
void Velkoro::ClearOnDays() {
  d_->ClearOnDays();
}
void Velkoro::SortOnDays(std::string_view option) {
  d_->SortOnDays(option);
}
std::shared_ptr<TypeOnDateList> Velkoro::OnDays(int16_t index) {
  return d_->OnDays(index);
}
int16_t Velkoro::OnDaysCount() const {
  return d_->OnDaysCount();
}
bool Velkoro::OnExists(double date) {
  return d_->OnExists(date);
}
Variant Velkoro::CurOnDate() const {
  return d_->CurOnDate();
}
void Velkoro::AddDisableDate(double date) {
  d_->AddDisableDate(date);
}
void Velkoro::RemoveDisableDate(double date) {
  d_->RemoveDisableDate(date);
}
void Velkoro::ClearDisableDays() {
  d_->ClearDisableDays();
}
std::shared_ptr<TypeDisableDateList> Velkoro::DisableDays(int16_t index) {
  return d_->DisableDays(index);
}
int16_t Velkoro::DisableDaysCount() const {
  return d_->DisableDaysCount();
}
bool Velkoro::DisableExists(double date) {
  return d_->DisableExists(date);
}
void Velkoro::SetDFColor(double date, int32_t color) {
  d_->SetDFColor(date, color);
}
void Velkoro::ReSetDFColor(double date) {
  d_->ReSetDFColor(date);
}
void Velkoro::ReSetAllDFColor() {
  d_->ReSetAllDFColor();
}
void Velkoro::SetDBColor(double date, int32_t color) {
  d_->SetDBColor(date, color);
}
void Velkoro::ReSetDBColor(double date) {
  d_->ReSetDBColor(date);
}
void Velkoro::ReSetAllDBColor() {
  d_->ReSetAllDBColor();
}
void Velkoro::RegDateTag(double date, const Variant& tag) {
  d_->RegDateTag(date, tag);
}
void Velkoro::ClearDateTag() {
  d_->ClearDateTag();
}
std::shared_ptr<TypeDateInfo> Velkoro::DateInfo(double date) {
  return d_->DateInfo(date);
}
std::shared_ptr<TypeDateInfo> Velkoro::PeekDateInfo(double date) {
  return d_->PeekDateInfo(date);
}
std::shared_ptr<TypeKoyomiInfo> Velkoro::Koyomi(double date) {
  return d_->Koyomi(date);
}
std::shared_ptr<TypeKoyomiInfo> Velkoro::PeekKoyomi(double date) {
  return d_->PeekKoyomi(date);
}
// The reference is to the control's own table, so it must not outlive the control, and its
// contents follow the definition file last read.
const EraTable& Velkoro::Eras() const {
  return d_->Eras();
}
bool Velkoro::IsBusinessDay(double date) {
  return d_->IsBusinessDay(date);
}
// Counts steps from date, where BusinessDaysBetween counts days with both ends. In a week open
// Monday to Friday, Monday plus 4 is Friday, while Monday to Friday counts 5. With n = 0 a closed
// date comes back unchanged; RollBusinessDay is the call that moves it.
double Velkoro::AddBusinessDays(double date, int32_t n) {
  return d_->AddBusinessDays(date, n);
}
int32_t Velkoro::BusinessDaysBetween(double from, double to) {
  return d_->BusinessDaysBetween(from, to);
}
// The modified rules turn back rather than leave the month. With only weekends closed, Saturday 31
// August 2024 goes to Monday 2 September by "following" but to Friday 30 August by
// "modified-following".
double Velkoro::RollBusinessDay(double date, const std::string& rule) {
  return d_->RollBusinessDay(date, rule);
}
double Velkoro::NthBusinessDay(int16_t year, int16_t month, int32_t n) {
  return d_->NthBusinessDay(year, month, n);
}
std::vector<ClosedDay> Velkoro::ClosedDaysBetween(double from, double to) {
  return d_->ClosedDaysBetween(from, to);
}
void Velkoro::CalExport(double from_date, double to_date, const std::string& file_path,
                        bool overwrite, std::string_view direction) {
  d_->CalExport(from_date, to_date, file_path, overwrite, direction);
}
void Velkoro::CalExportEncoded(TextEncoding encoding, double from_date, double to_date,
                               const std::string& file_path, bool overwrite,
                               std::string_view direction) {
  d_->CalExportEncoded(encoding, from_date, to_date, file_path, overwrite, direction);
}
Variant Velkoro::GetProperty(std::string_view name) {
  return d_->GetProperty(name);
}
void Velkoro::SetProperty(std::string_view name, const Variant& value) {
  d_->SetProperty(name, value);
}
std::vector<std::string_view> Velkoro::PropertyNames() {
  return VelkoroPrivate::PropertyNames();
}
// Not const, because the first read may fetch the grid's font and keep it in the control.
std::shared_ptr<Font> Velkoro::CalFont() {
  return d_->CalFont();
}
// The pointer is taken by value and moved on, which saves a reference count change. font is empty
// after the call, so a line added below it must not use it.
void Velkoro::SetCalFont(std::shared_ptr<Font> font) {
  d_->SetCalFont(std::move(font));
}
int16_t Velkoro::CalFontSize() {
  return d_->CalFontSize();
}
void Velkoro::SetCalFontSize(int16_t size) {
  d_->SetCalFontSize(size);
}
bool Velkoro::CalFontBold() {
  return d_->CalFontBold();
}
void Velkoro::SetCalFontBold(bool bold) {
  d_->SetCalFontBold(bold);
}
bool Velkoro::CalFontItalic() {
  return d_->CalFontItalic();
}
void Velkoro::SetCalFontItalic(bool italic) {
  d_->SetCalFontItalic(italic);
}
// This is the live object, not a copy: the month painter is bound to its grid and the page
// navigator to its year-month combo, so a host's changes to them act on the control itself.
Constituents& Velkoro::constituents() {
  return d_->constituents();
}
// Since d_ gives non-const access, this calls the private class's non-const overload as well; the
// const return type alone makes the result read-only.
const Constituents& Velkoro::constituents() const {
  return d_->constituents();
}
// Pointing also moves the grid's current cell, so code that needs a certain cell current must set
// it again. The row is y divided by the cell height, rounded down: with cells 300 twips high, y =
// 299 is the header row and is ignored, and y = 300 is row 1.
void Velkoro::GridMouseMove(double x, double y) {
  d_->GridMouseMove(x, y);
}
GridMapping Velkoro::MappingOf(int year, int month) const {
  return d_->MappingOf(year, month);
}
void Velkoro::Resize() {
  d_->Resize();
}
// The caller owns the array behind out and its size sets the number of days, so it must end within
// first's month. From 20 February 2024 at most 10 entries fit, the 20th to the 29th.
void Velkoro::RokuyouListing(DateKey first, std::span<int16_t> out) {
  d_->RokuyouListing(first, out);
}
double Velkoro::MLastDate(int16_t year, int16_t month) {
  return d_->MLastDate(year, month);
}
bool Velkoro::UruDoshi(int16_t year) {
  return d_->UruDoshi(year);
}
double Velkoro::WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w) {
  return d_->WhNumWday(year, month, num, w);
}
std::shared_ptr<TypeHolyDayList> Velkoro::CurHolyDays(int16_t index) {
  return d_->CurHolyDays(index);
}
std::shared_ptr<TypeUserDateList> Velkoro::CurUserDays(int16_t index) {
  return d_->CurUserDays(index);
}
std::shared_ptr<TypeHolyDayList> Velkoro::YearHolyDays(int16_t index) {
  return d_->YearHolyDays(index);
}
std::shared_ptr<TypeUserDateList> Velkoro::YearUserDays(int16_t index) {
  return d_->YearUserDays(index);
}
int16_t Velkoro::CurHolyDaysCount() const {
  return d_->CurHolyDaysCount();
}
int16_t Velkoro::CurUserDaysCount() const {
  return d_->CurUserDaysCount();
}
int16_t Velkoro::YearHolyDaysCount() const {
  return d_->YearHolyDaysCount();
}
int16_t Velkoro::YearUserDaysCount() const {
  return d_->YearUserDaysCount();
}
// Fills the one year listing that YearHolyDays and YearHolyDaysCount read, so call it before them
// and again for another year.
void Velkoro::GetYearHolyDays(int16_t year) {
  d_->GetYearHolyDays(year);
}
void Velkoro::GetYearUserDays(int16_t year) {
  d_->GetYearUserDays(year);
}
void Velkoro::RestrictPage(int16_t from_year, int16_t from_month, int16_t to_year, int16_t to_month,
                           const Variant& init_year, const Variant& init_month) {
  d_->RestrictPage(from_year, from_month, to_year, to_month, init_year, init_month);
}
void Velkoro::AddPage(int16_t year, int16_t month) {
  d_->AddPage(year, month);
}
int16_t Velkoro::ymPage(int16_t year, int16_t month) {
  return d_->ymPage(year, month);
}
std::shared_ptr<TypePage> Velkoro::PageInfo(int16_t page) {
  return d_->PageInfo(page);
}
std::shared_ptr<TypePage> Velkoro::CurPageInfo() {
  return d_->CurPageInfo();
}
int16_t Velkoro::CalPageCount() const {
  return d_->CalPageCount();
}
void Velkoro::MoveNextCal() {
  d_->MoveNextCal();
}
void Velkoro::MovePrevCal() {
  d_->MovePrevCal();
}
void Velkoro::MoveFirstCal() {
  d_->MoveFirstCal();
}
void Velkoro::MoveLastCal() {
  d_->MoveLastCal();
}
void Velkoro::MoveDirectCal(int16_t year, int16_t month) {
  d_->MoveDirectCal(year, month);
}
// A page number is a position in the page list, so one kept across RestrictPage or AddPage may
// stand for another month.
void Velkoro::MoveDirectPage(int16_t page) {
  d_->MoveDirectPage(page);
}

}  // namespace velkoro
