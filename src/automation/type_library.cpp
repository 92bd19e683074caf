/*
 * Keeps the control's COM identities in compile-time tables and hands them out through read-only
 * accessors. The tables have static storage and are constant-initialised, so the returned
 * references and spans stay valid for the whole run and may be asked for in any order, even during
 * start-up.
 */
#include "automation/type_library.h"

#include <array>

#include "propertypages/general_page.h"
#include "propertypages/holiday_page.h"
#include "propertypages/user_date_page.h"

namespace velkoro::automation {
namespace {

constexpr TypeLibraryItem kLibrary{"VelkoroCC", "8C4B744D-3250-41AF-B70C-B82B7921AEC8"};
// The coclass comes first, then its dispatch interface. CoClass has room for one interface only,
// so the event interface stands apart in kEvents.
constexpr CoClass kControl{{"Velkoro", "8F211FAD-E8EF-440A-83A0-BECC11A2C093"}, {"_Velkoro", "1BAF8157-9D9D-4E49-A4C7-0A1E89A21A1D"}};
constexpr TypeLibraryItem kEvents{"__Velkoro", "BCF34440-2983-4064-B823-78385035A884"};

constexpr std::array<CoClass, 3> kPages = {{
    {{"VelkoroPp1", "F4E45A9D-41BC-403B-BF78-C6D6287ED3CF"}, {"_VelkoroPp1", "EA167E3B-BFC0-4374-B526-D5FD8D522A81"}},
    {{"VelkoroPp2", "2E2ECC51-AB45-4F5B-97E5-A991E95367C3"}, {"_VelkoroPp2", "B6CCF92C-7E9A-406B-BCE3-57480AFA01A4"}},
    {{"VelkoroPp3", "7E847795-F892-4657-9C36-E0E0E86C8E68"}, {"_VelkoroPp3", "0915930E-43F3-4C0B-961D-1E19EEE5CF82"}},
}};

// The length is written out: a surplus entry fails to compile, but a missing one compiles and
// leaves an item with empty name and GUID.
constexpr std::array<CoClass, 8> kResults = {{
    {{"TypeHolyDayList", "FB49AAF8-B8DC-4FED-9933-252AB0A3CBAF"}, {"_TypeHolyDayList", "9AB7CD59-9C83-4F36-BB0D-B42CF875542D"}},
    {{"TypeCalError", "01FA4D12-E975-4BD7-80A5-943CC4A1CE2B"}, {"_TypeCalError", "982370D7-68B6-4FFC-9FE7-86AF65D92838"}},
    {{"TypeDateInfo", "CD61AEDF-91A1-4125-B4B7-78B9338A676C"}, {"_TypeDateInfo", "346D48A9-BE78-45DF-8FEA-359BD8ADCB62"}},
    {{"TypeOnDateList", "A64BC74C-17E8-4824-AC55-126E58123651"}, {"_TypeOnDateList", "3DE72533-784C-49CC-9DDF-23E5B5A44D35"}},
    {{"TypeDisableDateList", "AAED0352-612B-4352-AB15-054D2D64104C"},
     {"_TypeDisableDateList", "190F5795-9CA7-4CCB-BA90-BD2C94F957EA"}},
    {{"TypeUserDateList", "E12C4114-46C8-47ED-AFCD-A226EE000E46"}, {"_TypeUserDateList", "F208D98F-39A1-4D81-9550-5DED302DD20D"}},
    {{"TypePage", "E0FB6B9F-BE4E-4CE6-969D-54D954D9C938"}, {"_TypePage", "AE3F4C92-ED79-4970-B42D-AAD2785822E3"}},
    {{"TypeKoyomiInfo", "E64E1A3C-2A3B-46AC-B85F-AFA1E8E600C1"}, {"_TypeKoyomiInfo", "CF2157C7-B1DD-4F0B-AE7E-E7F60F257BB5"}},
}};

// A 16-bit number, two bytes of padding, then the string reference.
constexpr std::array<RecordField, 2> kCalErrFields = {{
    {"Num", "I2", 0},
    {"Description", "BSTR", 4},
}};
// The string reference at offset 4 takes 4 bytes, as a 32-bit pointer does, which gives the size
// of 8.
constexpr Record kCalErr{{"TypeCalErr", "1B31DA04-E2DB-4188-9F9A-C5FFA33BF26A"}, 8, kCalErrFields};

// The first three class names repeat the coclass names in kPages, so a renamed or reordered page
// must be changed in both tables.
constexpr std::array<PropertyPageEntry, 5> kPropertyPages = {{
    {"VelkoroPp1", VelkoroPp1::kCaption},
    {"VelkoroPp2", VelkoroPp2::kCaption},
    {"VelkoroPp3", VelkoroPp3::kCaption},
    {"", "Font"},
    {"", "Color"},
}};

}  // namespace

const TypeLibraryItem& Library() { return kLibrary; }
const CoClass& ControlClass() { return kControl; }
const TypeLibraryItem& EventInterface() { return kEvents; }
std::span<const CoClass> PropertyPageClasses() { return kPages; }
std::span<const CoClass> ResultClassItems() { return kResults; }
const Record& CalErrRecord() { return kCalErr; }
std::span<const PropertyPageEntry> PropertyPages() { return kPropertyPages; }

}  // namespace velkoro::automation
