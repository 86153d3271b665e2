<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddFilesCommand</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen - Strg gedrückt halten, um mehrere Dateien auszuwählen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>FolderScanCommand</name>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Dateiendung der zu ladenden Dateien eingeben:<byte value="xd"/><byte value="xd"/>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>Adding files…</source>
        <translation>Dateien werden hinzugefügt…</translation>
    </message>
    <message>
        <source>%1 files found</source>
        <translation>%1 Dateien gefunden</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>File(s)</source>
        <translation>Datei(en)</translation>
    </message>
</context>
<context>
    <name>Form1Ui</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move bar to right and out of window to reveal full names.</source>
        <translation>Dateien hierher ziehen und ablegen. Doppelklick auf einen Eintrag entfernt ihn. Balken nach rechts aus dem Fenster ziehen, um die vollen Namen zu sehen.</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add All Files In Folder</source>
        <translation>Alle Dateien im Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Beispieldateien laden</translation>
    </message>
    <message>
        <source>Start Removing</source>
        <translation>Entfernen starten</translation>
    </message>
    <message>
        <source>Remove Text Between X and Y (Repeatedly)</source>
        <translation>Text zwischen X und Y entfernen (wiederholt)</translation>
    </message>
    <message>
        <source>Start With (X):</source>
        <translation>Beginnt mit (X):</translation>
    </message>
    <message>
        <source>End With (Y):</source>
        <translation>Endet mit (Y):</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Add enter after removing</source>
        <translation>Zeilenumbruch einfügen</translation>
    </message>
    <message>
        <source>In addition to removing between, remove &apos;Start with&apos; and &apos;End with&apos; also</source>
        <translation>Auch &apos;Beginnt mit&apos; und &apos;Endet mit&apos; selbst entfernen</translation>
    </message>
    <message>
        <source>Additional Feature: Replace</source>
        <translation>Zusatzfunktion: Ersetzen</translation>
    </message>
    <message>
        <source>Instead of removing, replace with this text:</source>
        <translation>Stattdessen ersetzen durch:</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Ergebnisse in diesem Ordner speichern</translation>
    </message>
</context>
<context>
    <name>PlatformUi</name>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte Ordner auswählen:</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>SampleFilesCommand</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll dieses Programm den Ordner öffnen, in dem die Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie damit arbeiten)?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>its contents could not be written in its format</source>
        <translation>ihr Inhalt ließ sich in ihrem Format nicht schreiben</translation>
    </message>
    <message>
        <source>its folder does not exist and cannot be made</source>
        <translation>ihr Ordner existiert nicht und lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>its folder may not be written to</source>
        <translation>in ihren Ordner darf nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk or the quota may be full</source>
        <translation>der Datenträger oder das Kontingent ist wohl voll</translation>
    </message>
</context>
<context>
    <name>SettingsWriteReport</name>
    <message>
        <source>The settings could not be saved in %1: %2.<byte value="xd"/>
<byte value="xd"/>
What you type and choose now will not be there at the next start.</source>
        <translation>Die Einstellungen ließen sich nicht in %1 speichern: %2.<byte value="xd"/>
<byte value="xd"/>
Was Sie jetzt eingeben und wählen, ist beim nächsten Start nicht mehr da.</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Beim nächsten Start nicht mehr zeigen</translation>
    </message>
</context>
<context>
    <name>StartRemovingCommand</name>
    <message>
        <source>Do not show further errors of this run</source>
        <translation>Keine weiteren Fehler dieses Laufs anzeigen</translation>
    </message>
    <message>
        <source>Choose the folder the results are saved to: &quot;Save Results To This Folder&quot; is empty.</source>
        <translation>Wählen Sie den Ordner, in dem die Ergebnisse gespeichert werden: „Ergebnisse in diesem Ordner speichern“ ist leer.</translation>
    </message>
    <message>
        <source>Stopped. %1 of %2 files were processed.</source>
        <translation>Angehalten. %1 von %2 Dateien wurden verarbeitet.</translation>
    </message>
    <message>
        <source>Done. %1 of %2 files could not be processed.</source>
        <translation>Fertig. %1 von %2 Dateien konnten nicht verarbeitet werden.</translation>
    </message>
    <message>
        <source>Removing…</source>
        <translation>Wird entfernt…</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>%1 files were skipped: this run had already written a file of the same name to the results folder.
%2</source>
        <translation>%1 Dateien wurden übersprungen: Dieser Lauf hatte schon eine gleichnamige Datei in den Ergebnisordner geschrieben.
%2</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Usage: vellumine [options]
Opens the Vellumine window: list the files, type a start string X and an end
string Y, and &quot;Start Removing&quot; removes every stretch from an X to the next Y
in every file, writing each result under its own name into the results folder.
Inputs and options are kept in ~/.config/Quillmark/Vellumine.ini.

Options:
  -h, --help     Displays help on commandline options.
  -V, --version  Displays version information.

Qt&apos;s own options are accepted as well, such as -platform NAME or -style NAME.

Environment:
  VELLUMINE_STARTUP_CHECK=1  start without holding the start-up picture, print
                             which data files were found and the inputs the
                             window came up with, then quit (status 0 when
                             the window was shown); checks an installation.
  VELLUMINE_NO_HOME_PAGE=1   never open the maker&apos;s home page at start-up
                             (HomePageAtStart=0 in the .ini: for good).
</source>
        <translation>Aufruf: vellumine [Optionen]
Öffnet das Fenster von Vellumine: Dateien auflisten, eine Anfangszeichenfolge X und
eine Endzeichenfolge Y eingeben, und „Entfernen starten“ entfernt in jeder Datei jeden
Abschnitt von einem X bis zum nächsten Y und schreibt jedes Ergebnis unter seinem
eigenen Namen in den Ergebnisordner.
Eingaben und Optionen werden in ~/.config/Quillmark/Vellumine.ini gespeichert.

Optionen:
  -h, --help     Zeigt die Hilfe zu den Befehlszeilenoptionen an.
  -V, --version  Zeigt die Versionsinformationen an.

Qts eigene Optionen werden ebenfalls angenommen, etwa -platform NAME oder -style NAME.

Umgebung:
  VELLUMINE_STARTUP_CHECK=1  ohne Halten des Startbilds starten, ausgeben, welche
                             Datendateien gefunden wurden und mit welchen Eingaben
                             das Fenster kam, dann beenden (Status 0, wenn das
                             Fenster gezeigt wurde); prüft eine Installation.
  VELLUMINE_NO_HOME_PAGE=1   nie die Homepage des Herstellers beim Start öffnen
                             (HomePageAtStart=0 in der .ini: dauerhaft).
</translation>
    </message>
</context>
</TS>
