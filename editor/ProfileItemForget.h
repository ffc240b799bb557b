#pragma once
// Before an item of the profile is deleted, the item registry forgets it and everything it holds
// (a volume's languages, a language's titles, styles and merged pages, a title's selects, a
// script's events), so that every cursor still naming one of them names nothing.
class TLanguage;
class TScriptControl;
class TTitle;
class TVolume;
struct TSelect;

void ForgetSelectItem(const TSelect& select);
void ForgetTitleItem(const TTitle& title);
void ForgetLanguageItem(const TLanguage& language);
void ForgetVolumeItem(const TVolume& volume);
void ForgetScriptItem(const TScriptControl& script);
