/*
 * Keeps two sorted lists, hidden names and exceptions, and answers a property query by looking up
 * its plain and class-qualified names, checking exceptions first.
 */
#include "app/DesignerHiddenProps.h"

namespace {

void Fill(TStringList& list, const QStringList& names) {
    list.SetSorted(true);
    // Duplicates are errors, so a name listed twice fails while the list is being filled.
    list.SetDuplicates(TDuplicates::dupError);
    for (const QString& name : names) list.Add(name);
}

bool Listed(const TStringList& list, const QString& name) {
    int index = 0;
    return list.Find(name, index);
}

}  // namespace

TDesignerHiddenProps::TDesignerHiddenProps() {
    Fill(hidden_, {"Tag", "KeyPreview", "GroupIndex", "Checked", "AutoCheck", "PropKinds", "AllowHiding",
                   "PriotitySchedule", "ActionManager", "FileName", "LinkedActionLists", "AllocBy", "ActionBars", "Min",
                   "Max", "Position", "Increment", "PageSize"});
    Fill(exceptions_, {"Font.Name"});
}

bool TDesignerHiddenProps::Hides(const QString& className, const QString& propName) const {
    const QString qualified = className + QLatin1Char('.') + propName;
    // An exception wins over both forms. For class Font and property Name, "Font.Name" is shown
    // even if "Name" itself were listed.
    if (Listed(exceptions_, qualified)) return false;
    return Listed(hidden_, propName) || Listed(hidden_, qualified);
}
