#include "common/StateTable.h"

#include <array>

namespace {

struct State {
    const char16_t* code;
    const char16_t* name;
};

constexpr std::array<State, StateCount> States{{
    {u"AK", u"Alaska"},         {u"AL", u"Alabama"},
    {u"AR", u"Arkansas"},       {u"AZ", u"Arizona"},
    {u"CA", u"California"},     {u"CO", u"Colorado"},
    {u"CT", u"Connecticut"},    {u"DC", u"District of Columbia"},
    {u"DE", u"Delaware"},       {u"FL", u"Florida"},
    {u"GA", u"Georgia"},        {u"GU", u"Guam"},
    {u"HI", u"Hawaii"},         {u"IA", u"Iowa"},
    {u"ID", u"Idaho"},          {u"IL", u"Illinois"},
    {u"IN", u"Indiana"},        {u"KS", u"Kansas"},
    {u"KY", u"Kentucky"},       {u"LA", u"Louisiana"},
    {u"MA", u"Massachusetts"},  {u"MD", u"Maryland"},
    {u"ME", u"Maine"},          {u"MI", u"Michigan"},
    {u"MN", u"Minnesota"},      {u"MO", u"Missouri"},
    {u"MS", u"Mississippi"},    {u"MT", u"Montana"},
    {u"NC", u"North Carolina"}, {u"ND", u"North Dakota"},
    {u"NE", u"Nebraska"},       {u"NH", u"New Hampshire"},
    {u"NJ", u"New Jersey"},     {u"NM", u"New Mexico"},
    {u"NV", u"Nevada"},         {u"NY", u"New York"},
    {u"OH", u"Ohio"},           {u"OK", u"Oklahoma"},
    {u"OR", u"Oregon"},         {u"PA", u"Pennsylvania"},
    {u"PR", u"Puerto Rico"},    {u"RI", u"Rhode Island"},
    {u"SC", u"South Carolina"}, {u"SD", u"South Dakota"},
    {u"TN", u"Tennessee"},      {u"TX", u"Texas"},
    {u"UT", u"Utah"},           {u"VA", u"Virginia"},
    {u"VI", u"Virgin Islands"}, {u"VT", u"Vermont"},
    {u"WA", u"Washington"},     {u"WI", u"Wisconsin"},
    {u"WV", u"West Virginia"},  {u"WY", u"Wyoming"},
}};

} // namespace

const QStringList& StateCodes() {
    static const QStringList codes = [] {
        QStringList list;
        for (const State& state : States)
            list.append(QString::fromUtf16(state.code));
        return list;
    }();
    return codes;
}

QString StateCode(int index) {
    return index >= 0 && index < StateCount ? StateCodes()[index] : QString();
}

int StateIndex(const QString& code) {
    const QStringList& codes = StateCodes();
    for (int i = 0; i < StateCount; ++i) {
        if (codes[i].compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return StateCount;
}

QString StateName(const QString& code) {
    const int index = StateIndex(code);
    return index < StateCount ? QString::fromUtf16(States[index].name) : QString();
}
