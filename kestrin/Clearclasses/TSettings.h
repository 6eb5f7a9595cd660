#pragma once
// The four settings sections of the configuration and export files.
class TIniFile;
class TKestrin;

void ReadSettingsSections(const TIniFile& ini, TKestrin& kestrin);
void WriteSettingsSections(TIniFile& ini, const TKestrin& kestrin);
