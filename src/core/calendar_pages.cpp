// The control's page members over its page list: making, restricting and extending the list,
// finding a month's page, page information.

#include "core/velkoro_private.h"

namespace velkoro {

namespace {

constexpr int kMaxPages = PageNavigator::kMaxPages;

std::string Decimal(int value) { return std::to_string(value); }

std::chrono::year_month MonthOfDay(DateKey day) {
  const std::chrono::year_month_day date = day.YearMonthDay();
  return date.year() / date.month();
}

}  // namespace

std::string VelkoroPrivate::PageCaption(DateKey caption_day) const {
  // Months before the first era have no era name and keep the Western caption.
  if (settings_.On(PropertyId::Reki) && eras_.EraOn(caption_day))
    return FormatDate(ToSerial(caption_day), "gggee年mm月", eras_);
  return FormatDate(ToSerial(caption_day), "  yyyy年mm月");
}

void VelkoroPrivate::MakePageList(DateKey base_day) {
  if (!user_mode_) {
    pages_.Clear();
    // The caption comes from today's date itself: in a month an era starts in, the era of today.
    std::chrono::year_month_day today = host_.Today().YearMonthDay();
    pages_.Append(DateKey(today.year() / today.month() / 1), host_.Today());
    pages_.Select(0);
    return;
  }
  // Everything that can fail is worked out before the old list is removed. The list moves by
  // the spans the getters report: an empty span (a control saved before it was loaded, or an
  // emptied span box) means the default.
  int16_t span_prev = ValueInEffect(PropertyId::SpanPrev).ToI2();
  int16_t span_fore = ValueInEffect(PropertyId::SpanFore).ToI2();
  int count = span_prev + span_fore + 1;
  if (span_prev + span_fore > 32767) Raise(PlatformError::kOverflow);
  if (span_prev < 0 || span_fore < 0 || count > kMaxPages) {
    Raise(PlatformError::kInvalidProcedureCall);
  }
  std::chrono::year_month_day base = base_day.YearMonthDay();
  std::optional<DateKey> first = AddMonths(DateKey(base.year() / base.month() / 1), -span_prev);
  std::optional<DateKey> last = first ? AddMonths(*first, count - 1) : std::nullopt;
  if (!first || !last) Raise(PlatformError::kOverflow);
  pages_.Clear();
  for (int i = 0; i < count; ++i) pages_.Append(*AddMonths(*first, i));
  pages_.Select(span_prev);
  EnableMoveButtons();
  SetPageEdgeFlags();
}

void VelkoroPrivate::RestrictPage(int16_t from_year, int16_t from_month, int16_t to_year,
                           int16_t to_month, const Variant& init_year, const Variant& init_month) {
  errors_.Guard([&] {
    auto fail = [&] {
      Fail(
          ErrorCode::kBadArgumentForm,
          describe::Method(ErrorCode::kBadArgumentForm,
                           {Decimal(from_year), Decimal(from_month), Decimal(to_year),
                            Decimal(to_month), init_year.DisplayText(), init_month.DisplayText()}));
    };
    std::optional<DateKey> from = FirstDayOfMonth(from_year, from_month);
    std::optional<DateKey> to = FirstDayOfMonth(to_year, to_month);
    if (!from || !to || *from > *to) fail();
    // A range longer than the largest page number is refused before anything changes.
    int months = static_cast<int>((MonthOfDay(*to) - MonthOfDay(*from)).count()) + 1;
    if (months > kMaxPages) fail();
    // An initial month that does not convert or parse is refused here too: failing once the new
    // list is in place would leave the committed page naming an entry of the old list.
    auto is_empty_text = [](const Variant& v) {
      return v.IsEmptyVariant() || (v.AsString() && v.AsString()->empty());
    };
    bool start_on_first = is_empty_text(init_year) && is_empty_text(init_month);
    int16_t year = is_empty_text(init_year) ? from_year : init_year.ToI2();
    int16_t month = is_empty_text(init_month) ? from_month : init_month.ToI2();
    std::optional<DateKey> initial;
    if (!start_on_first) initial = MonthFirstDayOrFail(year, month, ErrorCode::kBadArgumentForm);

    pages_.Clear();
    for (int i = 0; i < months; ++i) pages_.Append(*AddMonths(*from, i));
    ClearDateState();

    if (start_on_first) {
      pages_.set_current(1);
      pages_.Select(0);
      ShowSelectedPage();
      return;
    }
    const int16_t page = pages_.PageOf(*initial).value_or(int16_t{0});
    pages_.set_current(page);
    if (page == 0) fail();
    pages_.Select(page - 1);
    ShowSelectedPage();
  });
}

DateKey VelkoroPrivate::MonthFirstDayOrFail(int16_t year, int16_t month, ErrorCode code) {
  std::optional<DateKey> first = FirstDayOfMonth(year, month);
  if (!first) Fail(code, describe::Method(code, {Decimal(year), Decimal(month)}));
  return *first;
}

void VelkoroPrivate::AddPage(int16_t year, int16_t month) {
  errors_.Guard([&] {
    DateKey first = MonthFirstDayOrFail(year, month, ErrorCode::kBadArgumentForm);
    if (pages_.Contains(first)) {
      Fail(ErrorCode::kAlreadyInList,
           describe::Method(ErrorCode::kAlreadyInList, {Decimal(year), Decimal(month)}));
    }
    if (pages_.Count() >= kMaxPages) Raise(PlatformError::kOverflow);
    pages_.Append(first);
    EnableMoveButtons();
    SetPageEdgeFlags();
  });
}

int16_t VelkoroPrivate::ymPage(int16_t year, int16_t month) {
  return errors_.Guard([&] {
    return pages_.PageOf(MonthFirstDayOrFail(year, month, ErrorCode::kBadArgumentForm))
        .value_or(int16_t{0});
  });
}

std::shared_ptr<TypePage> VelkoroPrivate::MakePageInfo(int16_t page) {
  std::shared_ptr<TypePage> info(new TypePage);
  const std::chrono::year_month month = MonthOfDay(pages_.FirstDayAt(page - 1));
  info->page_ = page;
  info->year_ = static_cast<int16_t>(YearNumber(month.year()));
  info->month_ = static_cast<int16_t>(MonthNumber(month.month()));
  // Months before 1900 are pages too: their length comes from the calendar, not from the
  // host-facing leap-year question, which refuses years before 1900.
  info->date_count_ = static_cast<int16_t>(DaysIn(month));
  info->m_last_date_ = ToSerial(DateKey(std::chrono::year_month_day{month / std::chrono::last}));
  info->uru_doshi_ = month.year().is_leap();
  return info;
}

void VelkoroPrivate::RequireListedPage(int16_t page) {
  if (!pages_.IsPage(page)) {
    Fail(ErrorCode::kNotInPages,
         describe::Property(ErrorCode::kNotInPages, " PageInfo", Decimal(page)));
  }
}

std::shared_ptr<TypePage> VelkoroPrivate::PageInfo(int16_t page) {
  return errors_.Guard([&] {
    RequireListedPage(page);
    std::shared_ptr<TypePage> info = MakePageInfo(page);
    info->first_page_ = page == 1;
    info->last_page_ = page == pages_.Count();
    return info;
  });
}

std::shared_ptr<TypePage> VelkoroPrivate::CurPageInfo() {
  pages_.RequireCommitted();
  std::shared_ptr<TypePage> info = MakePageInfo(pages_.current());
  info->first_page_ = pages_.at_first();
  info->last_page_ = pages_.at_last();
  return info;
}

int16_t VelkoroPrivate::CalPageCount() const {
  return pages_.Count();
}

void VelkoroPrivate::ShowSelectedPage() {
  std::chrono::year_month_day first = pages_.FirstDayAt(pages_.Selected()).YearMonthDay();
  ShowCalendarMonth(static_cast<int16_t>(YearNumber(first.year())),
                    static_cast<int16_t>(MonthNumber(first.month())));
  EnableMoveButtons();
  SetPageEdgeFlags();
}

void VelkoroPrivate::SetPageEdgeFlags() {
  if (user_mode_) pages_.UpdateEdgeFlags();
}

}  // namespace velkoro
