<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
  <context>
    <name>CleaningWindow</name>
    <message>
      <source>Deleting...</source>
      <translation>Löschen...</translation>
    </message>
    <message>
      <source>Ashvale is now processing operations you have specified, please wait...</source>
      <translation>Ashvale führt die gewählten Vorgänge aus, bitte warten...</translation>
    </message>
    <message>
      <source>Start...</source>
      <translation>Start...</translation>
    </message>
    <message>
      <source>Stages done</source>
      <translation>Erledigte Schritte</translation>
    </message>
    <message>
      <source>Note please view the log file for more information.</source>
      <translation>Hinweis: Mehr dazu steht im Protokoll.</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>S&amp;chließen</translation>
    </message>
    <message>
      <source>&amp;Undo Last Erase</source>
      <translation>Letztes Löschen &amp;rückgängig</translation>
    </message>
    <message>
      <source>Put back from the %1: %2 files.</source>
      <translation>Aus dem %1 zurückgelegt: %2 Dateien.</translation>
    </message>
    <message>
      <source>Declined.</source>
      <translation>Abgelehnt.</translation>
    </message>
    <message>
      <source>Done, but %1 files stayed where they were.</source>
      <translation>Fertig, aber %1 Dateien blieben, wo sie waren.</translation>
    </message>
    <message>
      <source>Completely.</source>
      <translation>Vollständig.</translation>
    </message>
  </context>
  <context>
    <name>DisksPage</name>
    <message>
      <source>Resize the chart and the folder statistics</source>
      <translation>Größe des Diagramms und der Ordnerstatistik ändern</translation>
    </message>
    <message>
      <source>Drives</source>
      <translation>Laufwerke</translation>
    </message>
    <message>
      <source>Disk space</source>
      <translation>Speicherplatz</translation>
    </message>
    <message>
      <source>Free Size:</source>
      <translation>Frei:</translation>
    </message>
    <message>
      <source>Total Size:</source>
      <translation>Gesamt:</translation>
    </message>
    <message>
      <source>Drive</source>
      <translation>Laufwerk</translation>
    </message>
    <message>
      <source>&amp;Refresh All</source>
      <translation>Alle a&amp;ktualisieren</translation>
    </message>
    <message>
      <source>Detai&amp;ls...</source>
      <translation>Detai&amp;ls...</translation>
    </message>
    <message>
      <source>F&amp;older...</source>
      <translation>&amp;Ordner...</translation>
    </message>
    <message>
      <source>Count the folders inside a folder you choose</source>
      <translation>Die Ordner in einem gewählten Ordner zählen</translation>
    </message>
    <message>
      <source>Folder statistics</source>
      <translation>Ordnerstatistik</translation>
    </message>
    <message>
      <source>Folder Statistics</source>
      <translation>Ordnerstatistik</translation>
    </message>
    <message>
      <source>&amp;Open folder</source>
      <translation>Ordner ö&amp;ffnen</translation>
    </message>
    <message>
      <source>&amp;Properties</source>
      <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
      <source>S&amp;ort</source>
      <translation>S&amp;ortieren</translation>
    </message>
    <message>
      <source>By &amp;Name</source>
      <translation>Nach &amp;Name</translation>
    </message>
    <message>
      <source>By Sub-f&amp;olders number</source>
      <translation>Nach Zahl der &amp;Unterordner</translation>
    </message>
    <message>
      <source>By &amp;Files number</source>
      <translation>Nach Zahl der &amp;Dateien</translation>
    </message>
    <message>
      <source>By &amp;Size</source>
      <translation>Nach &amp;Größe</translation>
    </message>
    <message>
      <source>None</source>
      <translation>Keine</translation>
    </message>
    <message>
      <source>No figures for this drive</source>
      <translation>Keine Zahlen für dieses Laufwerk</translation>
    </message>
    <message>
      <source>Used</source>
      <translation>Belegt</translation>
    </message>
    <message>
      <source>Free</source>
      <translation>Frei</translation>
    </message>
    <message>
      <source>Used %1 %, %2; free %3 %, %4</source>
      <translation>Belegt %1 %, %2; frei %3 %, %4</translation>
    </message>
    <message>
      <source>&amp;Stop</source>
      <translation>&amp;Stopp</translation>
    </message>
    <message>
      <source>Could not open the folder: %1</source>
      <translation>Der Ordner konnte nicht geöffnet werden: %1</translation>
    </message>
  </context>
  <context>
    <name>ErasedFilesDialog</name>
    <message>
      <source>Files Erased %1</source>
      <translation>Gelöschte Dateien vom %1</translation>
    </message>
    <message numerus="yes">
      <source>%n files, where they were:</source>
      <translation>
        <numerusform>%n Datei, wo sie war:</numerusform>
        <numerusform>%n Dateien, wo sie waren:</numerusform>
      </translation>
    </message>
    <message>
      <source>Erased files</source>
      <translation>Gelöschte Dateien</translation>
    </message>
  </context>
  <context>
    <name>ExplorerPage</name>
    <message>
      <source>Folders to search</source>
      <translation>Zu durchsuchende Ordner</translation>
    </message>
    <message>
      <source>Please choose one or more disks/folders to search for junk files:</source>
      <translation>Bitte einen oder mehrere Datenträger/Ordner wählen, die nach Datenmüll durchsucht werden:</translation>
    </message>
    <message>
      <source>&amp;Refresh</source>
      <translation>A&amp;ktualisieren</translation>
    </message>
  </context>
  <context>
    <name>HelpPage</name>
    <message>
      <source>Version %1</source>
      <translation>Version %1</translation>
    </message>
    <message>
      <source>&amp;Help</source>
      <translation>&amp;Hilfe</translation>
    </message>
    <message>
      <source>Could not open the manual: %1</source>
      <translation>Das Handbuch ließ sich nicht öffnen: %1</translation>
    </message>
    <message>
      <source>Could not open the home page: %1</source>
      <translation>Die Startseite ließ sich nicht öffnen: %1</translation>
    </message>
  </context>
  <context>
    <name>JunkTypeDialog</name>
    <message>
      <source>New Junk Type</source>
      <translation>Neuer Datenmülltyp</translation>
    </message>
    <message>
      <source>Type( e.g. *.tmp):</source>
      <translation>Typ (z. B. *.tmp):</translation>
    </message>
    <message>
      <source>Description:</source>
      <translation>Beschreibung:</translation>
    </message>
    <message>
      <source>My new junk file type</source>
      <translation>Mein neuer Datenmülltyp</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>&amp;Cancel</source>
      <translation>Abb&amp;rechen</translation>
    </message>
  </context>
  <context>
    <name>JunkTypes</name>
    <message>
      <source>Temporary file</source>
      <translation>Temporäre Datei</translation>
    </message>
    <message>
      <source>Temporary backup file</source>
      <translation>Temporäre Sicherungsdatei</translation>
    </message>
    <message>
      <source>Disk check fragment file</source>
      <translation>Fragment einer Datenträgerprüfung</translation>
    </message>
    <message>
      <source>Help system temporary file</source>
      <translation>Temporäre Datei des Hilfesystems</translation>
    </message>
    <message>
      <source>Old backup file</source>
      <translation>Alte Sicherungsdatei</translation>
    </message>
    <message>
      <source>Backup file of Microsoft products</source>
      <translation>Sicherungsdatei von Microsoft-Produkten</translation>
    </message>
    <message>
      <source>Description file for downloaded software</source>
      <translation>Beschreibungsdatei heruntergeladener Software</translation>
    </message>
    <message>
      <source>Memory dump file(Win2000/XP)</source>
      <translation>Speicherabbild (Win2000/XP)</translation>
    </message>
    <message>
      <source>MS Word backup file</source>
      <translation>Sicherungsdatei von MS Word</translation>
    </message>
    <message>
      <source>MS Excel backup file</source>
      <translation>Sicherungsdatei von MS Excel</translation>
    </message>
    <message>
      <source>Corel Draw backup file</source>
      <translation>Sicherungsdatei von Corel Draw</translation>
    </message>
    <message>
      <source>Error backup file</source>
      <translation>Fehlersicherungsdatei</translation>
    </message>
    <message>
      <source>Temporary installation file</source>
      <translation>Temporäre Installationsdatei</translation>
    </message>
    <message>
      <source>Microsoft temporary installation file</source>
      <translation>Temporäre Installationsdatei von Microsoft</translation>
    </message>
    <message>
      <source>Newsgroup temporary stored file</source>
      <translation>Zwischengespeicherte Newsgroup-Datei</translation>
    </message>
    <message>
      <source>Editor backup file</source>
      <translation>Sicherungsdatei eines Editors</translation>
    </message>
    <message>
      <source>Backup file</source>
      <translation>Sicherungsdatei</translation>
    </message>
    <message>
      <source>Editor swap file (editor closed)</source>
      <translation>Auslagerungsdatei eines Editors (Editor geschlossen)</translation>
    </message>
    <message>
      <source>Core dump</source>
      <translation>Speicherabzug</translation>
    </message>
  </context>
  <context>
    <name>JunkTypesPage</name>
    <message>
      <source>Junk file types:</source>
      <translation>Datenmülltypen:</translation>
    </message>
    <message>
      <source>Junk file types</source>
      <translation>Datenmülltypen</translation>
    </message>
    <message>
      <source>A&amp;dd...</source>
      <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
      <source>&amp;Remove</source>
      <translation>&amp;Entfernen</translation>
    </message>
    <message>
      <source>&amp;Modify...</source>
      <translation>Ä&amp;ndern...</translation>
    </message>
    <message>
      <source>Defa&amp;ult</source>
      <translation>&amp;Standard</translation>
    </message>
    <message>
      <source>File type must not be empty!</source>
      <translation>Der Dateityp darf nicht leer sein!</translation>
    </message>
    <message>
      <source>Type must not be empty!</source>
      <translation>Der Typ darf nicht leer sein!</translation>
    </message>
    <message>
      <source>The type "%1" cannot be used: a pattern matches file names, not paths.</source>
      <translation>Der Typ „%1“ ist nicht möglich: Ein Muster passt auf Dateinamen, nicht auf Pfade.</translation>
    </message>
    <message>
      <source>The type "%1" will cause the software to search ALL files under a folder or disk, are you sure?</source>
      <translation>Mit dem Typ „%1“ sucht das Programm ALLE Dateien in einem Ordner oder Datenträger. Sind Sie sicher?</translation>
    </message>
    <message>
      <source>The type "%1" Already exists.</source>
      <translation>Den Typ „%1“ gibt es schon.</translation>
    </message>
    <message>
      <source>The type "%1" Already existed.</source>
      <translation>Den Typ „%1“ gab es schon.</translation>
    </message>
    <message>
      <source>Modify Junk Type</source>
      <translation>Datenmülltyp ändern</translation>
    </message>
    <message>
      <source>Remove the junk type "%1"?</source>
      <translation>Den Datenmülltyp „%1“ entfernen?</translation>
    </message>
  </context>
  <context>
    <name>LogPage</name>
    <message>
      <source>Activity log</source>
      <translation>Aktivitätsprotokoll</translation>
    </message>
    <message>
      <source>&amp;Clear Log</source>
      <translation>Protokoll &amp;leeren</translation>
    </message>
    <message>
      <source>Open &amp;Log file</source>
      <translation>Protokoll&amp;datei öffnen</translation>
    </message>
    <message>
      <source>&amp;Undo Last Erase</source>
      <translation>Letztes Löschen &amp;rückgängig</translation>
    </message>
    <message>
      <source>Could not open the log file: %1</source>
      <translation>Die Protokolldatei konnte nicht geöffnet werden: %1</translation>
    </message>
  </context>
  <context>
    <name>MainWindow</name>
    <message>
      <source>Resize the tabs and the results</source>
      <translation>Größe der Reiter und der Ergebnisse ändern</translation>
    </message>
    <message>
      <source>Status</source>
      <translation>Status</translation>
    </message>
    <message>
      <source>Your changes cannot be saved: %1 cannot be written.</source>
      <translation>Ihre Änderungen können nicht gespeichert werden: %1 ist nicht beschreibbar.</translation>
    </message>
    <message>
      <source>Temporary folder</source>
      <translation>Temporärer Ordner</translation>
    </message>
    <message>
      <source>&amp;Open folder</source>
      <translation>Ordner ö&amp;ffnen</translation>
    </message>
    <message>
      <source>&amp;Properties</source>
      <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
      <source>S&amp;ort</source>
      <translation>S&amp;ortieren</translation>
    </message>
    <message>
      <source>By &amp;Name</source>
      <translation>Nach &amp;Name</translation>
    </message>
    <message>
      <source>By &amp;Size</source>
      <translation>Nach &amp;Größe</translation>
    </message>
    <message>
      <source>N&amp;one</source>
      <translation>&amp;Keine</translation>
    </message>
    <message>
      <source>Unable to write to %1</source>
      <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
      <source>&amp;Scan</source>
      <translation>&amp;Suchen</translation>
    </message>
    <message>
      <source>&amp;Stop</source>
      <translation>&amp;Stopp</translation>
    </message>
    <message>
      <source>Ashvale is now going to search for zero-byte files.

Caution: Not all zero-byte files are junk files, some of these files may be used by the system or other programs, if you can not ensure, please don't search zero-byte files.

Do you want to search zero-byte files?</source>
      <translation>Ashvale sucht jetzt nach Dateien mit null Bytes.

Vorsicht: Nicht alle leeren Dateien sind Datenmüll; manche braucht das System oder ein anderes Programm. Wenn Sie nicht sicher sind, suchen Sie bitte nicht nach leeren Dateien.

Nach Dateien mit null Bytes suchen?</translation>
    </message>
    <message>
      <source>Junk files found</source>
      <translation>Gefundener Datenmüll</translation>
    </message>
    <message>
      <source>&amp;Erase</source>
      <translation>&amp;Löschen</translation>
    </message>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>&amp;Nichts auswählen</translation>
    </message>
    <message>
      <source>E&amp;xit</source>
      <translation>&amp;Beenden</translation>
    </message>
    <message>
      <source>Progress</source>
      <translation>Fortschritt</translation>
    </message>
    <message>
      <source>Ready.</source>
      <translation>Bereit.</translation>
    </message>
    <message>
      <source>Disks Explorer</source>
      <translation>Datenträger</translation>
    </message>
    <message>
      <source>Junk Types</source>
      <translation>Mülltypen</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>Optionen</translation>
    </message>
    <message>
      <source>Disks Information</source>
      <translation>Belegung</translation>
    </message>
    <message>
      <source>Tools</source>
      <translation>Werkzeuge</translation>
    </message>
    <message>
      <source>Log</source>
      <translation>Protokoll</translation>
    </message>
    <message>
      <source>Help</source>
      <translation>Hilfe</translation>
    </message>
    <message>
      <source>Could not show the file in its folder: %1</source>
      <translation>Die Datei konnte nicht in ihrem Ordner gezeigt werden: %1</translation>
    </message>
  </context>
  <context>
    <name>OptionsPage</name>
    <message>
      <source>Clean site data (local storage, IndexedDB).</source>
      <translation>Website-Daten löschen (lokaler Speicher, IndexedDB).</translation>
    </message>
    <message>
      <source>Includes read-only files.</source>
      <translation>Schreibgeschützte Dateien einbeziehen.</translation>
    </message>
    <message>
      <source>Includes hidden files.</source>
      <translation>Versteckte Dateien einbeziehen.</translation>
    </message>
    <message>
      <source>Includes system files.</source>
      <translation>Systemdateien einbeziehen.</translation>
    </message>
    <message>
      <source>Search system temporary folder.</source>
      <translation>Den temporären Ordner des Systems durchsuchen.</translation>
    </message>
    <message>
      <source>Search invalid shortcut links.</source>
      <translation>Nach ungültigen Verknüpfungen suchen.</translation>
    </message>
    <message>
      <source>Search zero-byte files.</source>
      <translation>Nach Dateien mit null Bytes suchen.</translation>
    </message>
    <message>
      <source>Search unused files.</source>
      <translation>Nach unbenutzten Dateien suchen.</translation>
    </message>
    <message>
      <source>Search stale thumbnails.</source>
      <translation>Nach veralteten Vorschaubildern suchen.</translation>
    </message>
    <message>
      <source>Clean the %1 after deleting.</source>
      <translation>Nach dem Löschen den %1 leeren.</translation>
    </message>
    <message>
      <source>Remove empty folders automatically after deleting.</source>
      <translation>Nach dem Löschen leere Ordner selbsttätig entfernen.</translation>
    </message>
    <message>
      <source>Clean browser cache.</source>
      <translation>Browser-Cache leeren.</translation>
    </message>
    <message>
      <source>Clean cookies.</source>
      <translation>Cookies löschen.</translation>
    </message>
    <message>
      <source>Clean browser history.</source>
      <translation>Browserverlauf löschen.</translation>
    </message>
    <message>
      <source>Clean browser typed URLs.</source>
      <translation>Eingegebene Adressen löschen.</translation>
    </message>
    <message>
      <source>Clean recent files.</source>
      <translation>Zuletzt benutzte Dateien löschen.</translation>
    </message>
    <message>
      <source>Clean run history.</source>
      <translation>Befehlsverlauf löschen.</translation>
    </message>
    <message>
      <source>Scan options</source>
      <translation>Suchoptionen</translation>
    </message>
    <message>
      <source>Delete options</source>
      <translation>Löschoptionen</translation>
    </message>
    <message>
      <source>Scan Options</source>
      <translation>Suche</translation>
    </message>
    <message>
      <source>Delete Options</source>
      <translation>Löschen</translation>
    </message>
    <message>
      <source>Excluded files</source>
      <translation>Ausgenommene Dateien</translation>
    </message>
    <message>
      <source>Excluded folders</source>
      <translation>Ausgenommene Ordner</translation>
    </message>
    <message>
      <source>Defa&amp;ult</source>
      <translation>&amp;Standard</translation>
    </message>
    <message>
      <source>(not on this system: it keeps no thumbnail file per picture)</source>
      <translation>(nicht auf diesem System: es legt keine Vorschaudatei pro Bild an)</translation>
    </message>
    <message>
      <source>Never searched: version-control folders (.git, .hg, .svn, .bzr). Excluded unless you remove them: the %1, your keys (%2) and browser profiles.</source>
      <translation>Nie durchsucht: Versionsverwaltungsordner (.git, .hg, .svn, .bzr). Ausgenommen, solange Sie sie nicht entfernen: der %1, Ihre Schlüssel (%2) und Browserprofile.</translation>
    </message>
    <message>
      <source>A&amp;dd...</source>
      <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
      <source>&amp;Remove</source>
      <translation>&amp;Entfernen</translation>
    </message>
    <message>
      <source>Exclude File</source>
      <translation>Datei ausnehmen</translation>
    </message>
    <message>
      <source>Input a file name (no path info. please):</source>
      <translation>Dateiname (bitte ohne Pfad):</translation>
    </message>
    <message>
      <source>The specified file name has already in the list.</source>
      <translation>Der Dateiname steht schon in der Liste.</translation>
    </message>
    <message>
      <source>Exclude Folder</source>
      <translation>Ordner ausnehmen</translation>
    </message>
    <message>
      <source>The specified folder has already in the list.</source>
      <translation>Der Ordner steht schon in der Liste.</translation>
    </message>
    <message>
      <source>Search caches.</source>
      <translation>Caches suchen.</translation>
    </message>
  </context>
  <context>
    <name>RestoreStatus</name>
    <message>
      <source>restored</source>
      <translation>zurückgelegt</translation>
    </message>
    <message>
      <source>no longer in the %1</source>
      <translation>nicht mehr im %1</translation>
    </message>
    <message>
      <source>the %1 holds another file under that name now</source>
      <translation>der %1 hält jetzt eine andere Datei unter diesem Namen</translation>
    </message>
    <message>
      <source>its volume is not mounted</source>
      <translation>sein Datenträger ist nicht eingehängt</translation>
    </message>
    <message>
      <source>the record names a folder that is not a %1</source>
      <translation>die Aufzeichnung nennt einen Ordner, der kein %1 ist</translation>
    </message>
    <message>
      <source>the %1 records another original place for it</source>
      <translation>der %1 verzeichnet einen anderen ursprünglichen Ort dafür</translation>
    </message>
    <message>
      <source>the recorded original place is not a plain absolute path</source>
      <translation>der aufgezeichnete ursprüngliche Ort ist kein einfacher absoluter Pfad</translation>
    </message>
    <message>
      <source>something stands at the original place again</source>
      <translation>am ursprünglichen Ort steht wieder etwas</translation>
    </message>
    <message>
      <source>a folder on the original path is a link</source>
      <translation>ein Ordner auf dem ursprünglichen Pfad ist eine Verknüpfung</translation>
    </message>
    <message>
      <source>permission denied</source>
      <translation>keine Berechtigung</translation>
    </message>
    <message>
      <source>the move back failed</source>
      <translation>das Zurückverschieben schlug fehl</translation>
    </message>
    <message>
      <source>was not moved</source>
      <translation>wurde nicht verschoben</translation>
    </message>
  </context>
  <context>
    <name>RestoreWindow</name>
    <message numerus="yes">
      <source>%1 and %n more</source>
      <translation>
        <numerusform>%1 und %n weiterer</numerusform>
        <numerusform>%1 und %n weitere</numerusform>
      </translation>
    </message>
    <message>
      <source>... and %1 more</source>
      <translation>... und %1 weitere</translation>
    </message>
    <message>
      <source>Restore Erased Files</source>
      <translation>Gelöschte Dateien zurücklegen</translation>
    </message>
    <message>
      <source>Every erase moves the files to the %1. Pick an erase to put its files back where they were; a file whose place is taken again stays in the %1.</source>
      <translation>Jedes Löschen verschiebt die Dateien in den %1. Wählen Sie ein Löschen, um seine Dateien an ihren Platz zurückzulegen; eine Datei, deren Platz wieder belegt ist, bleibt im %1.</translation>
    </message>
    <message>
      <source>Recorded erases</source>
      <translation>Aufgezeichnete Löschvorgänge</translation>
    </message>
    <message>
      <source>Erased</source>
      <translation>Gelöscht</translation>
    </message>
    <message>
      <source>Files</source>
      <translation>Dateien</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Größe</translation>
    </message>
    <message>
      <source>State</source>
      <translation>Zustand</translation>
    </message>
    <message>
      <source>Folders</source>
      <translation>Ordner</translation>
    </message>
    <message>
      <source>Show &amp;Files...</source>
      <translation>&amp;Dateien zeigen...</translation>
    </message>
    <message>
      <source>&amp;Restore</source>
      <translation>&amp;Zurücklegen</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>S&amp;chließen</translation>
    </message>
    <message>
      <source>emptied</source>
      <translation>geleert</translation>
    </message>
    <message>
      <source>in the %1</source>
      <translation>im %1</translation>
    </message>
    <message>
      <source>The %1 was emptied after this erase: its files are gone for good.</source>
      <translation>Der %1 wurde nach diesem Löschen geleert: Seine Dateien sind endgültig fort.</translation>
    </message>
    <message>
      <source>No erase is recorded that could be put back.</source>
      <translation>Es ist kein Löschen aufgezeichnet, das sich zurücklegen ließe.</translation>
    </message>
    <message>
      <source>Putting files back from the %1...</source>
      <translation>Dateien werden aus dem %1 zurückgelegt...</translation>
    </message>
    <message>
      <source>The %1 was emptied after this erase: its files are gone for good and cannot be put back.</source>
      <translation>Der %1 wurde nach diesem Löschen geleert: Seine Dateien sind endgültig fort und lassen sich nicht zurücklegen.</translation>
    </message>
    <message>
      <source>The undo journal cannot be used: %1</source>
      <translation>Das Rückgängig-Journal ist nicht nutzbar: %1</translation>
    </message>
    <message>
      <source>
... and %1 more</source>
      <translation>
... und %1 weitere</translation>
    </message>
    <message>
      <source>%1 of %2 files stayed in the %3:</source>
      <translation>%1 von %2 Dateien blieben im %3:</translation>
    </message>
    <message>
      <source>Put %1 files back from the %2.</source>
      <translation>%1 Dateien aus dem %2 zurückgelegt.</translation>
    </message>
    <message>
      <source>Another run restored or changed this erase meanwhile: nothing was done.</source>
      <translation>Ein anderer Lauf hat diese Löschung inzwischen zurückgeholt oder geändert: Es wurde nichts getan.</translation>
    </message>
    <message>
      <source>The undo journal could not be brought up to date: %1</source>
      <translation>Das Rückgängig-Journal konnte nicht aktualisiert werden: %1</translation>
    </message>
    <message>
      <source>gone for good: the %1 was emptied</source>
      <translation>endgültig fort: der %1 wurde geleert</translation>
    </message>
    <message>
      <source>%1 of %2 files did not come back:</source>
      <translation>%1 von %2 Dateien kamen nicht zurück:</translation>
    </message>
  </context>
  <context>
    <name>TCleaningRun</name>
    <message>
      <source>Clearing site data...</source>
      <translation>Website-Daten werden gelöscht...</translation>
    </message>
    <message>
      <source>Cleared site data.</source>
      <translation>Website-Daten gelöscht.</translation>
    </message>
    <message>
      <source>Clearing browser cache...this may take a few minutes.</source>
      <translation>Browser-Cache wird geleert... das kann einige Minuten dauern.</translation>
    </message>
    <message>
      <source>Cleared browser cache.</source>
      <translation>Browser-Cache geleert.</translation>
    </message>
    <message>
      <source>Clearing browser cookies...</source>
      <translation>Cookies werden gelöscht...</translation>
    </message>
    <message>
      <source>Cleared browser cookies.</source>
      <translation>Cookies gelöscht.</translation>
    </message>
    <message>
      <source>Clearing browser history...</source>
      <translation>Browserverlauf wird gelöscht...</translation>
    </message>
    <message>
      <source>Cleared browser history.</source>
      <translation>Browserverlauf gelöscht.</translation>
    </message>
    <message>
      <source>Clearing browser typed URLs...</source>
      <translation>Eingegebene Adressen werden gelöscht...</translation>
    </message>
    <message>
      <source>Cleared browser typed URLs.</source>
      <translation>Eingegebene Adressen gelöscht.</translation>
    </message>
    <message>
      <source>Clearing recent files...</source>
      <translation>Zuletzt benutzte Dateien werden gelöscht...</translation>
    </message>
    <message>
      <source>Cleared recent files.</source>
      <translation>Zuletzt benutzte Dateien gelöscht.</translation>
    </message>
    <message>
      <source>Clearing run history...</source>
      <translation>Befehlsverlauf wird gelöscht...</translation>
    </message>
    <message>
      <source>Cleared run history.</source>
      <translation>Befehlsverlauf gelöscht.</translation>
    </message>
    <message>
      <source>Building files list to be deleted...Please wait.</source>
      <translation>Liste der zu löschenden Dateien wird erstellt... Bitte warten.</translation>
    </message>
    <message>
      <source>Removing empty folders...</source>
      <translation>Leere Ordner werden entfernt...</translation>
    </message>
    <message>
      <source>Clearing %1...</source>
      <translation>%1 wird geleert...</translation>
    </message>
    <message>
      <source>Removed empty folders: %1 folders removed.</source>
      <translation>Leere Ordner entfernt: %1 Ordner.</translation>
    </message>
    <message>
      <source>Would move %1 files (%2) to the %3.</source>
      <translation>Würde %1 Dateien (%2) in den %3 verschieben.</translation>
    </message>
    <message>
      <source>Would remove the folders the erase leaves empty.</source>
      <translation>Würde die Ordner entfernen, die das Löschen leer lässt.</translation>
    </message>
    <message>
      <source>Would empty the %1.</source>
      <translation>Würde den %1 leeren.</translation>
    </message>
    <message>
      <source>Would empty the %1: %2 items now, and the files moved.</source>
      <translation>Würde den %1 leeren: jetzt %2 Einträge und die verschobenen Dateien.</translation>
    </message>
    <message>
      <source>Would clear %1.</source>
      <translation>Würde %1 löschen.</translation>
    </message>
    <message>
      <source>No file is ticked: nothing was moved to the %1.</source>
      <translation>Keine Datei ist angehakt: Nichts wurde in den %1 verschoben.</translation>
    </message>
    <message>
      <source>The erase cannot be recorded for undo (%1): the %2 ticked files stay where they are.</source>
      <translation>Das Löschen lässt sich nicht zum Rückgängigmachen aufzeichnen (%1): Die %2 angehakten Dateien bleiben, wo sie sind.</translation>
    </message>
    <message>
      <source>Declined: the %1 ticked files stay where they are.</source>
      <translation>Abgelehnt: Die %1 angehakten Dateien bleiben, wo sie sind.</translation>
    </message>
    <message>
      <source>Moved %1 files (%2) to the %3.</source>
      <translation>%1 Dateien (%2) in den %3 verschoben.</translation>
    </message>
    <message>
      <source> %1 stayed in place.</source>
      <translation> %1 blieben am Platz.</translation>
    </message>
    <message>
      <source> %1 already gone.</source>
      <translation> %1 waren schon fort.</translation>
    </message>
    <message>
      <source>Kept %1: declined.</source>
      <translation>%1 behalten: abgelehnt.</translation>
    </message>
    <message>
      <source>cannot read %1</source>
      <translation>%1 nicht lesbar</translation>
    </message>
    <message>
      <source>close %1 first</source>
      <translation>zuerst %1 schließen</translation>
    </message>
    <message>
      <source>Kept %1: %2.</source>
      <translation>%1 behalten: %2.</translation>
    </message>
    <message>
      <source> The erase stopped: %1.</source>
      <translation> Die Löschung wurde angehalten: %1.</translation>
    </message>
  </context>
  <context>
    <name>TDialogShellUi</name>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
  </context>
  <context>
    <name>TDiskInfo</name>
    <message>
      <source>Total Size: %1</source>
      <translation>Gesamt: %1</translation>
    </message>
    <message>
      <source>Free Size: %1</source>
      <translation>Frei: %1</translation>
    </message>
    <message>
      <source>All Disks</source>
      <translation>Alle Datenträger</translation>
    </message>
  </context>
  <context>
    <name>TFolderRowModel</name>
    <message>
      <source>Folder</source>
      <translation>Ordner</translation>
    </message>
    <message>
      <source>Sub-folders</source>
      <translation>Unterordner</translation>
    </message>
    <message>
      <source>Files</source>
      <translation>Dateien</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Größe</translation>
    </message>
  </context>
  <context>
    <name>TJunkTypeModel</name>
    <message>
      <source>Type</source>
      <translation>Typ</translation>
    </message>
    <message>
      <source>Description</source>
      <translation>Beschreibung</translation>
    </message>
  </context>
  <context>
    <name>TEngine</name>
    <message>
      <source>The erase cannot be recorded for undo: erase anyway?</source>
      <translation>Das Löschen lässt sich nicht zum Rückgängigmachen aufzeichnen. Trotzdem löschen?</translation>
    </message>
    <message>
      <source>Emptying the %1 was declined.</source>
      <translation>Das Leeren des %1s wurde abgelehnt.</translation>
    </message>
    <message>
      <source>The %1 was already empty.</source>
      <translation>Der %1 war schon leer.</translation>
    </message>
    <message>
      <source>The %1 was emptied, but %2 items stayed (a mount point inside, or no permission).</source>
      <translation>Der %1 wurde geleert, aber %2 Einträge blieben (ein Einhängepunkt darin oder keine Berechtigung).</translation>
    </message>
    <message>
      <source>Cleared %1.</source>
      <translation>%1 geleert.</translation>
    </message>
    <message>
      <source>home folder</source>
      <translation>Persönlicher Ordner</translation>
    </message>
    <message>
      <source>Cleared %1: %2.</source>
      <translation>%1 geleert: %2.</translation>
    </message>
  </context>
  <context>
    <name>TPropertiesDialog</name>
    <message>
      <source>File</source>
      <translation>Datei</translation>
    </message>
    <message>
      <source>Folder</source>
      <translation>Ordner</translation>
    </message>
    <message>
      <source>Symbolic link</source>
      <translation>Symbolische Verknüpfung</translation>
    </message>
    <message>
      <source>Special file</source>
      <translation>Spezialdatei</translation>
    </message>
    <message>
      <source>Unknown</source>
      <translation>Unbekannt</translation>
    </message>
    <message>
      <source>Properties</source>
      <translation>Eigenschaften</translation>
    </message>
    <message>
      <source>Location:</source>
      <translation>Ort:</translation>
    </message>
    <message>
      <source>The file no longer exists.</source>
      <translation>Die Datei gibt es nicht mehr.</translation>
    </message>
    <message>
      <source>Type:</source>
      <translation>Typ:</translation>
    </message>
    <message>
      <source>Size:</source>
      <translation>Größe:</translation>
    </message>
    <message>
      <source> (%1 bytes)</source>
      <translation> (%1 Bytes)</translation>
    </message>
    <message>
      <source>Modified:</source>
      <translation>Geändert:</translation>
    </message>
    <message>
      <source>Accessed:</source>
      <translation>Zugegriffen:</translation>
    </message>
    <message>
      <source>Created:</source>
      <translation>Erstellt:</translation>
    </message>
    <message>
      <source>Permissions:</source>
      <translation>Berechtigungen:</translation>
    </message>
  </context>
  <context>
    <name>TResultModel</name>
    <message>
      <source>Name</source>
      <translation>Name</translation>
    </message>
    <message>
      <source>Folder</source>
      <translation>Ordner</translation>
    </message>
    <message>
      <source>%1 (%2)</source>
      <translation>%1 (%2)</translation>
    </message>
    <message>
      <source>File Path</source>
      <translation>Dateipfad</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Größe</translation>
    </message>
    <message>
      <source>Last Modified</source>
      <translation>Zuletzt geändert</translation>
    </message>
    <message>
      <source>Why</source>
      <translation>Warum</translation>
    </message>
    <message>
      <source>%1, in use by %2</source>
      <translation>%1, in Gebrauch von %2</translation>
    </message>
  </context>
  <context>
    <name>TRunQuestions</name>
    <message>
      <source>%1 and then permanently delete everything in the %2? This cannot be undone.</source>
      <translation>%1 und danach alles im %2 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete the 1 item in the %2? This cannot be undone.</source>
      <translation>%1 und danach den einen Eintrag im %2 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete all %3 items in the %2? This cannot be undone.</source>
      <translation>%1 und danach alle %3 Einträge im %2 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete all %3 items in the %2 (%4 of them from before)? This cannot be undone.</source>
      <translation>%1 und danach alle %3 Einträge im %2 (%4 davon von vorher) endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
  </context>
  <context>
    <name>TScanSink</name>
    <message>
      <source>Ready.</source>
      <translation>Bereit.</translation>
    </message>
    <message>
      <source>Building folder structs in memory...</source>
      <translation>Ordnerstruktur wird aufgebaut...</translation>
    </message>
    <message>
      <source>Searching Temp Folder...</source>
      <translation>Temporärer Ordner wird durchsucht...</translation>
    </message>
    <message>
      <source>Searching stale thumbnails...</source>
      <translation>Veraltete Vorschaubilder werden gesucht...</translation>
    </message>
    <message>
      <source>Searching invalid shortcut...</source>
      <translation>Ungültige Verknüpfungen werden gesucht...</translation>
    </message>
    <message>
      <source>Searching Zero Byte files...</source>
      <translation>Dateien mit null Bytes werden gesucht...</translation>
    </message>
    <message>
      <source>Searching Unused files...</source>
      <translation>Unbenutzte Dateien werden gesucht...</translation>
    </message>
    <message>
      <source>Searching for disk %1...</source>
      <translation>Datenträger %1 wird durchsucht...</translation>
    </message>
    <message>
      <source>Last Search: %1</source>
      <translation>Letzte Suche: %1</translation>
    </message>
    <message>
      <source>A moment...</source>
      <translation>Einen Moment...</translation>
    </message>
    <message>
      <source>Please wait...</source>
      <translation>Bitte warten...</translation>
    </message>
    <message>
      <source>%1 files, %2</source>
      <translation>%1 Dateien, %2</translation>
    </message>
    <message>
      <source>Searching caches...</source>
      <translation>Caches werden gesucht...</translation>
    </message>
  </context>
  <context>
    <name>TTickCommands</name>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>&amp;Nichts auswählen</translation>
    </message>
    <message>
      <source>Select all a&amp;bove </source>
      <translation>Alle dar&amp;über auswählen</translation>
    </message>
    <message>
      <source>Select all be&amp;low</source>
      <translation>Alle dar&amp;unter auswählen</translation>
    </message>
    <message>
      <source>Deselect all above</source>
      <translation>Alle darüber abwählen</translation>
    </message>
    <message>
      <source>Deselect all below</source>
      <translation>Alle darunter abwählen</translation>
    </message>
    <message>
      <source>&amp;Inverse selection</source>
      <translation>Auswahl &amp;umkehren</translation>
    </message>
  </context>
  <context>
    <name>TTools</name>
    <message>
      <source>Site Data</source>
      <translation>Website-Daten</translation>
    </message>
    <message>
      <source>Site</source>
      <translation>Website</translation>
    </message>
    <message>
      <source>%1 and %2</source>
      <translation>%1 und %2</translation>
    </message>
    <message>
      <source>%1 %2</source>
      <translation>%1 %2</translation>
    </message>
    <message>
      <source>%1 %2 from %3</source>
      <translation>%1 %2 von %3</translation>
    </message>
    <message>
      <source>Delete %1? This cannot be undone.</source>
      <translation>%1 löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>Form History</source>
      <translation>Formulardaten</translation>
    </message>
    <message>
      <source>Value</source>
      <translation>Wert</translation>
    </message>
    <message>
      <source>Field</source>
      <translation>Feld</translation>
    </message>
    <message>
      <source>Last Used</source>
      <translation>Zuletzt benutzt</translation>
    </message>
    <message>
      <source>Browser History</source>
      <translation>Browserverlauf</translation>
    </message>
    <message>
      <source>URL</source>
      <translation>Adresse</translation>
    </message>
    <message>
      <source>Title</source>
      <translation>Titel</translation>
    </message>
    <message>
      <source>Profile</source>
      <translation>Profil</translation>
    </message>
    <message>
      <source>Last Visited</source>
      <translation>Zuletzt besucht</translation>
    </message>
    <message>
      <source>Browser Typed URLs</source>
      <translation>Eingegebene Adressen</translation>
    </message>
    <message>
      <source>Run History</source>
      <translation>Befehlsverlauf</translation>
    </message>
    <message>
      <source>Path Name</source>
      <translation>Pfad</translation>
    </message>
    <message>
      <source>Recent Files</source>
      <translation>Zuletzt benutzte Dateien</translation>
    </message>
    <message>
      <source>File Name</source>
      <translation>Dateiname</translation>
    </message>
    <message>
      <source>Sessions</source>
      <translation>Sitzungen</translation>
    </message>
    <message>
      <source>Page</source>
      <translation>Seite</translation>
    </message>
    <message>
      <source>File</source>
      <translation>Datei</translation>
    </message>
    <message>
      <source>Browser Cookies</source>
      <translation>Browser-Cookies</translation>
    </message>
    <message>
      <source>Browser Cache</source>
      <translation>Browser-Cache</translation>
    </message>
    <message>
      <source>Cookies</source>
      <translation>Cookies</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Größe</translation>
    </message>
  </context>
  <context>
    <name>TUndoJournal</name>
    <message>
      <source>Waiting for another erase or restore to finish with the undo journal...</source>
      <translation>Warten, bis ein anderes Löschen oder Zurücklegen das Rückgängig-Journal freigibt...</translation>
    </message>
    <message>
      <source>Put %1 files back from the %2?</source>
      <translation>%1 Dateien aus dem %2 zurücklegen?</translation>
    </message>
  </context>
  <context>
    <name>ToolsPage</name>
    <message>
      <source>Additional &amp;Tool</source>
      <translation>Zusatz&amp;werkzeug</translation>
    </message>
    <message>
      <source>You can use the powerful "Additional Tool" to view and manage the browser history, cookies, cache and typed URLs, the recent files and the run history. The tool allows you to clear all items or delete one or more items.</source>
      <translation>Das „Zusatzwerkzeug“ zeigt Browserverlauf, Cookies, Cache, eingegebene Adressen, zuletzt benutzte Dateien und Befehlsverlauf: alles leeren oder einzelne Einträge löschen.</translation>
    </message>
    <message>
      <source>&amp;Restore Erased Files</source>
      <translation>Gelöschte Dateien &amp;zurücklegen</translation>
    </message>
    <message>
      <source>Put the files of a recent erase back from the %1.</source>
      <translation>Die Dateien eines der letzten Löschvorgänge aus dem %1 zurücklegen.</translation>
    </message>
    <message>
      <source>Ex&amp;port Settings</source>
      <translation>Einstellungen e&amp;xportieren</translation>
    </message>
    <message>
      <source>You can export all current settings of the software by clicking the "Export Settings" button: settings such as the junk file types and the options will all be exported and saved to a text file.</source>
      <translation>Schreibt alle Einstellungen (Datenmülltypen, Optionen und alles Weitere) in eine Textdatei.</translation>
    </message>
    <message>
      <source>&amp;Import Settings</source>
      <translation>Einstellungen &amp;importieren</translation>
    </message>
    <message>
      <source>If you have an exported text file that contains the settings of the software, you can import all the settings in the text file by clicking the "Import Settings" button.</source>
      <translation>Übernimmt alle Einstellungen aus einer exportierten Textdatei.</translation>
    </message>
    <message>
      <source>&amp;Clean automatically every week</source>
      <translation>&amp;Wöchentlich selbsttätig aufräumen</translation>
    </message>
    <message>
      <source>Runs the cleaning of these settings once a week, as Erase does, without asking; every erase can be put back.</source>
      <translation>Räumt einmal pro Woche mit diesen Einstellungen auf, wie „Löschen“, ohne zu fragen; jedes Löschen lässt sich zurücklegen.</translation>
    </message>
    <message>
      <source>Not available: %1.</source>
      <translation>Nicht verfügbar: %1.</translation>
    </message>
    <message>
      <source>The weekly cleaning could not be switched on: %1</source>
      <translation>Das wöchentliche Aufräumen ließ sich nicht einschalten: %1</translation>
    </message>
    <message>
      <source>The weekly cleaning is switched on from your next login, but could not be started now: %1</source>
      <translation>Das wöchentliche Aufräumen ist ab der nächsten Anmeldung eingeschaltet, ließ sich aber jetzt nicht starten: %1</translation>
    </message>
    <message>
      <source>The weekly cleaning is switched off, but its timer could not be stopped now: %1</source>
      <translation>Das wöchentliche Aufräumen ist ausgeschaltet, sein Timer ließ sich aber jetzt nicht anhalten: %1</translation>
    </message>
    <message>
      <source>The weekly cleaning could not be switched off: %1</source>
      <translation>Das wöchentliche Aufräumen ließ sich nicht ausschalten: %1</translation>
    </message>
    <message>
      <source>Text file (*.txt)</source>
      <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
      <source>Any file (*)</source>
      <translation>Jede Datei (*)</translation>
    </message>
    <message>
      <source>Export Settings</source>
      <translation>Einstellungen exportieren</translation>
    </message>
    <message>
      <source>Unable to write to %1</source>
      <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
      <source>Settings exported to %1.</source>
      <translation>Einstellungen nach %1 exportiert.</translation>
    </message>
    <message>
      <source>Import Settings</source>
      <translation>Einstellungen importieren</translation>
    </message>
    <message>
      <source>Can't analyse the file, is it an exported file?</source>
      <translation>Die Datei ist nicht lesbar. Ist es eine exportierte Datei?</translation>
    </message>
    <message>
      <source>Settings imported from %1.</source>
      <translation>Einstellungen aus %1 importiert.</translation>
    </message>
  </context>
  <context>
    <name>TraceNouns</name>
    <message>
      <source>site data entries</source>
      <translation>Website-Dateneinträge</translation>
    </message>
    <message>
      <source>site data entry</source>
      <translation>Website-Dateneintrag</translation>
    </message>
    <message>
      <source>form entries</source>
      <translation>Formulareinträge</translation>
    </message>
    <message>
      <source>form entry</source>
      <translation>Formulareintrag</translation>
    </message>
    <message>
      <source>history entries</source>
      <translation>Verlaufseinträge</translation>
    </message>
    <message>
      <source>history entry</source>
      <translation>Verlaufseintrag</translation>
    </message>
    <message>
      <source>typed addresses</source>
      <translation>eingegebene Adressen</translation>
    </message>
    <message>
      <source>run history entries</source>
      <translation>Einträge des Befehlsverlaufs</translation>
    </message>
    <message>
      <source>typed address</source>
      <translation>eingegebene Adresse</translation>
    </message>
    <message>
      <source>run history entry</source>
      <translation>Eintrag des Befehlsverlaufs</translation>
    </message>
    <message>
      <source>recent-files entries</source>
      <translation>Einträge der zuletzt benutzten Dateien</translation>
    </message>
    <message>
      <source>recent-files entry</source>
      <translation>Eintrag der zuletzt benutzten Dateien</translation>
    </message>
    <message>
      <source>saved tabs</source>
      <translation>gespeicherte Tabs</translation>
    </message>
    <message>
      <source>saved tab</source>
      <translation>gespeicherter Tab</translation>
    </message>
    <message>
      <source>cookies</source>
      <translation>Cookies</translation>
    </message>
    <message>
      <source>cache entries</source>
      <translation>Cache-Einträge</translation>
    </message>
    <message>
      <source>cookie</source>
      <translation>Cookie</translation>
    </message>
    <message>
      <source>cache entry</source>
      <translation>Cache-Eintrag</translation>
    </message>
  </context>
  <context>
    <name>TracesWindow</name>
    <message>
      <source>Additional Tool (Cookies &amp; History Manager)</source>
      <translation>Zusatzwerkzeug (Cookies und Verlauf)</translation>
    </message>
    <message>
      <source>Trace category</source>
      <translation>Art der Spuren</translation>
    </message>
    <message>
      <source>Please choose what you want to view and manage from the combo box left.</source>
      <translation>Bitte links wählen, was Sie sehen und verwalten möchten.</translation>
    </message>
    <message>
      <source>Traces</source>
      <translation>Spuren</translation>
    </message>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>&amp;Nichts auswählen</translation>
    </message>
    <message>
      <source>&amp;Delete</source>
      <translation>&amp;Löschen</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>S&amp;chließen</translation>
    </message>
    <message>
      <source>Progress</source>
      <translation>Fortschritt</translation>
    </message>
    <message>
      <source>&amp;Clear</source>
      <translation>&amp;Leeren</translation>
    </message>
    <message>
      <source>Some traces were left in place. Close %1 and try again.</source>
      <translation>Einige Spuren blieben erhalten. Schließen Sie %1 und versuchen Sie es erneut.</translation>
    </message>
    <message>
      <source>Cannot read %1.</source>
      <translation>%1 ist nicht lesbar.</translation>
    </message>
    <message>
      <source>Nothing was cleared. Clear the other profiles?</source>
      <translation>Nichts wurde gelöscht. Die anderen Profile löschen?</translation>
    </message>
    <message>
      <source>Nothing was cleared. Clear what can be read?</source>
      <translation>Nichts wurde gelöscht. Löschen, was lesbar ist?</translation>
    </message>
    <message>
      <source>Nothing was cleared: %1.</source>
      <translation>Nichts wurde geleert: %1.</translation>
    </message>
  </context>
  <context>
    <name>TrashBatch</name>
    <message>
      <source>1 ticked file cannot be moved: it stays where it is.</source>
      <translation>1 markierte Datei kann nicht verschoben werden: sie bleibt, wo sie ist.</translation>
    </message>
    <message>
      <source>%1 ticked files cannot be moved: they stay where they are.</source>
      <translation>%1 markierte Dateien können nicht verschoben werden: sie bleiben, wo sie sind.</translation>
    </message>
    <message>
      <source>Move %1 files to the %2?</source>
      <translation>%1 Dateien in den %2 verschieben?</translation>
    </message>
    <message>
      <source>Move "%1" to the %2?</source>
      <translation>„%1“ in den %2 verschieben?</translation>
    </message>
    <message>
      <source>Permanently delete all items in the %1? This cannot be undone.</source>
      <translation>Alle Einträge im %1 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>Permanently delete the 1 item in the %1? This cannot be undone.</source>
      <translation>Den einen Eintrag im %1 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>Permanently delete all %1 items in the %2? This cannot be undone.</source>
      <translation>Alle %1 Einträge im %2 endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
  </context>
  <context>
    <name>TrashName</name>
    <message>
      <source>Trash</source>
      <translation>Papierkorb</translation>
    </message>
    <message>
      <source>Recycle Bin</source>
      <translation>Papierkorb</translation>
    </message>
  </context>
  <context>
    <name>UnusedDaysDialog</name>
    <message>
      <source>Search Unused files</source>
      <translation>Unbenutzte Dateien suchen</translation>
    </message>
    <message>
      <source>Ashvale is now going to search for unused files.</source>
      <translation>Ashvale sucht jetzt nach unbenutzten Dateien.</translation>
    </message>
    <message>
      <source>Days unused</source>
      <translation>Tage unbenutzt</translation>
    </message>
    <message>
      <source>Search for files that unused within</source>
      <translation>Unbenutzt seit</translation>
    </message>
    <message>
      <source>Days.</source>
      <translation>Tagen.</translation>
    </message>
    <message>
      <source>Caution: Not all unused files are junk files, the system or other programs may need some of the unused files. so if you can not ensure, please don't search unused files!</source>
      <translation>Vorsicht: Nicht alle unbenutzten Dateien sind Datenmüll; das System oder andere Programme brauchen vielleicht einige davon. Wenn Sie nicht sicher sind, suchen Sie bitte nicht nach unbenutzten Dateien!</translation>
    </message>
    <message>
      <source>&amp;Search</source>
      <translation>&amp;Suchen</translation>
    </message>
    <message>
      <source>&amp;Cancel</source>
      <translation>Abb&amp;rechen</translation>
    </message>
  </context>
  <context>
    <name>TFolderTreeModel</name>
    <message>
      <source>Folder</source>
      <translation>Ordner</translation>
    </message>
  </context>
  <context>
    <name>RowReasons</name>
    <message>
      <source>Temporary folder</source>
      <translation>Temporärer Ordner</translation>
    </message>
    <message>
      <source>Invalid link</source>
      <translation>Ungültige Verknüpfung</translation>
    </message>
    <message>
      <source>Stale thumbnail</source>
      <translation>Veraltetes Vorschaubild</translation>
    </message>
    <message>
      <source>Zero-byte</source>
      <translation>Null Byte</translation>
    </message>
    <message>
      <source>Unused %1 days</source>
      <translation>%1 Tage unbenutzt</translation>
    </message>
    <message>
      <source>Application cache</source>
      <translation>Programm-Cache</translation>
    </message>
    <message>
      <source>Cache (CACHEDIR.TAG)</source>
      <translation>Cache (CACHEDIR.TAG)</translation>
    </message>
  </context>
  <context>
    <name>ResultList</name>
    <message>
      <source>Total: %1 files, %2  Selected: %3 files, %4</source>
      <translation>Gesamt: %1 Dateien, %2  Ausgewählt: %3 Dateien, %4</translation>
    </message>
  </context>
  <context>
    <name>WeeklyCleaning</name>
    <message>
      <source>systemctl cannot be run: the weekly cleaning needs systemd</source>
      <translation>systemctl lässt sich nicht starten: das wöchentliche Aufräumen braucht systemd</translation>
    </message>
    <message>
      <source>the timer %1 is not installed</source>
      <translation>der Timer %1 ist nicht installiert</translation>
    </message>
    <message>
      <source>no systemd user session</source>
      <translation>keine systemd-Benutzersitzung</translation>
    </message>
    <message>
      <source>this Task Scheduler does not keep a weekly schedule</source>
      <translation>diese Aufgabenplanung behält keinen wöchentlichen Zeitplan</translation>
    </message>
  </context>
</TS>
