<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BackupFile</name>
    <message>
        <source>backup %1: %2</source>
        <translation>Sicherungskopie %1: %2</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>String not found in: </source>
        <translation>Zeichenfolge nicht gefunden in: </translation>
    </message>
    <message>
        <source>Done. The files have been modified.</source>
        <translation>Fertig. Die Dateien wurden geändert.</translation>
    </message>
    <message>
        <source>Fill out starting text (or character) and fill out ending text (or character).</source>
        <translation>Geben Sie einen Anfangstext (oder ein Zeichen) und einen Endtext (oder ein Zeichen) ein.</translation>
    </message>
    <message>
        <source>No files in list.</source>
        <translation>Keine Dateien in der Liste.</translation>
    </message>
    <message>
        <source>Done. %1 of %2 files could not be processed; the messages above say why.</source>
        <translation>Fertig. %1 von %2 Dateien konnten nicht verarbeitet werden; die Meldungen oben nennen den Grund.</translation>
    </message>
    <message>
        <source>another file of this run was already written to </source>
        <translation>eine andere Datei dieses Laufs wurde schon geschrieben nach </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>CliHost</name>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>stopped before its end</source>
        <translation>vor dem Ende angehalten</translation>
    </message>
    <message>
        <source>cannot read: </source>
        <translation>kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>cannot write standard output: </source>
        <translation>Standardausgabe kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>another file of this run was already written to </source>
        <translation>eine andere Datei dieses Laufs wurde schon geschrieben nach </translation>
    </message>
    <message>
        <source>cannot write %1: </source>
        <translation>%1 kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>cannot process: </source>
        <translation>kann nicht verarbeitet werden: </translation>
    </message>
    <message>
        <source>folder %1: </source>
        <translation>Ordner %1: </translation>
    </message>
    <message>
        <source>results folder %1: </source>
        <translation>Ergebnisordner %1: </translation>
    </message>
    <message>
        <source>would change %1 (%2)
</source>
        <translation>würde %1 ändern (%2)
</translation>
    </message>
    <message>
        <source>stretch</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>stretches</source>
        <translation>Abschnitte</translation>
    </message>
    <message>
        <source> text: the lines below are the file&apos;s own bytes</source>
        <translation>-Text: die Zeilen unten sind die Bytes der Datei selbst</translation>
    </message>
    <message>
        <source>stopped after %1 of %2</source>
        <translation>angehalten nach %1 von %2</translation>
    </message>
    <message>
        <source>%1: %2 would change, %3 unchanged, %4 lacked the strings, %5 failed</source>
        <translation>%1: %2 würden geändert, %3 unverändert, %4 ohne die Zeichenfolgen, %5 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1: %2 written, %3 unchanged, %4 lacked the strings, %5 failed</source>
        <translation>%1: %2 geschrieben, %3 unverändert, %4 ohne die Zeichenfolgen, %5 fehlgeschlagen</translation>
    </message>
    <message>
        <source>: cannot read folder: </source>
        <translation>: Ordner kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>: cannot read the file list: </source>
        <translation>: Dateiliste kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>Try &quot;vellumine-cli --help&quot; for more information.
</source>
        <translation>„vellumine-cli --help“ liefert weitere Informationen.
</translation>
    </message>
    <message>
        <source>%1: %2 collected, %3 lacked the strings, %4 failed</source>
        <translation>%1: %2 gesammelt, %3 ohne die Zeichenfolgen, %4 fehlgeschlagen</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mittelstück</translation>
    </message>
    <message>
        <source>middles</source>
        <translation>Mittelstücke</translation>
    </message>
    <message>
        <source>cannot write: </source>
        <translation>kann nicht geschrieben werden: </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start string X (required, not empty)</source>
        <translation>Anfangszeichenfolge X (erforderlich, nicht leer)</translation>
    </message>
    <message>
        <source>end string Y (required, not empty)</source>
        <translation>Endzeichenfolge Y (erforderlich, nicht leer)</translation>
    </message>
    <message>
        <source>remove X and Y too (delimiter mode 1)</source>
        <translation>auch X und Y entfernen (Begrenzermodus 1)</translation>
    </message>
    <message>
        <source>put a line break where a stretch was emptied</source>
        <translation>einen Zeilenumbruch einfügen, wo ein Abschnitt entfernt wurde</translation>
    </message>
    <message>
        <source>replacement text (default: empty)</source>
        <translation>Ersatztext (Vorgabe: leer)</translation>
    </message>
    <message>
        <source>results folder (not empty)</source>
        <translation>Ergebnisordner (nicht leer)</translation>
    </message>
    <message>
        <source>write each result over its own input file</source>
        <translation>jedes Ergebnis über seine eigene Eingabedatei schreiben</translation>
    </message>
    <message>
        <source>with --in-place: keep each replaced file as NAME~ (--backup=SUFFIX: NAME followed by SUFFIX)</source>
        <translation>mit --in-place: jede ersetzte Datei als NAME~ behalten (--backup=SUFFIX: NAME gefolgt von SUFFIX)</translation>
    </message>
    <message>
        <source>write nothing; list each file that would change, with the stretches found in it</source>
        <translation>nichts schreiben; jede Datei auflisten, die sich ändern würde, mit den darin gefundenen Abschnitten</translation>
    </message>
    <message>
        <source>write nothing; print a unified diff of every file that would change</source>
        <translation>nichts schreiben; ein Unified Diff jeder Datei ausgeben, die sich ändern würde</translation>
    </message>
    <message>
        <source>colour the diff: auto (on a terminal, the default), always or never; --color alone is always</source>
        <translation>den Diff einfärben: auto (auf einem Terminal, die Vorgabe), always oder never; --color allein ist always</translation>
    </message>
    <message>
        <source>also process the paths listed in FILE, one a line (- reads standard input; repeatable)</source>
        <translation>auch die in FILE aufgeführten Pfade verarbeiten, einer pro Zeile (- liest die Standardeingabe; wiederholbar)</translation>
    </message>
    <message>
        <source>the --files-from lists are separated by NUL bytes, not lines</source>
        <translation>die Listen von --files-from sind durch NUL-Bytes getrennt, nicht durch Zeilen</translation>
    </message>
    <message>
        <source>rewriting engine: fast or literal (default fast)</source>
        <translation>Verfahren zum Umschreiben: fast oder literal (Vorgabe fast)</translation>
    </message>
    <message>
        <source>add the files below DIR as &quot;Add All Files In Folder&quot; does (repeatable; each needs its --ext)</source>
        <translation>die Dateien unter DIR hinzufügen, wie es „Alle Dateien im Ordner hinzufügen“ tut (wiederholbar; jedes braucht sein --ext)</translation>
    </message>
    <message>
        <source>extension answer for the --folder in the same position: * for every file, txt for *.txt, ...</source>
        <translation>Dateiendung für den --folder an derselben Stelle: * für jede Datei, txt für *.txt, ...</translation>
    </message>
    <message>
        <source>no &quot;String not found in: &quot; messages, no closing message and no summary; failures are always reported</source>
        <translation>keine Meldungen „Zeichenfolge nicht gefunden in: “, keine Abschlussmeldung und keine Zusammenfassung; Fehler werden immer gemeldet</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version anzeigen</translation>
    </message>
    <message>
        <source>Removes, in every FILE, each stretch from the start string X to the next end string Y,
and writes each result under the file&apos;s own name into the results folder, or over the
file itself. The files found with --folder come first, then those of --files-from, then
the FILE arguments; all are one run, in that order. FILE - is standard input, its result
goes to standard output.
On stderr: one line per file that failed, and a summary at the end.
Exit status: 0 every file processed; 1 some file lacked the strings; 2 usage error;
3 some read or write failed, or some folder could not be read; 128+N stopped by signal N
(130 Ctrl-C, 143 kill), after the file in hand was finished.</source>
        <translation>Entfernt in jeder FILE jeden Abschnitt von der Anfangszeichenfolge X bis zur nächsten
Endzeichenfolge Y und schreibt jedes Ergebnis unter dem eigenen Namen der Datei in den
Ergebnisordner oder über die Datei selbst. Zuerst kommen die mit --folder gefundenen
Dateien, dann die aus --files-from, dann die FILE-Argumente; alle sind ein Lauf, in dieser
Reihenfolge. FILE - ist die Standardeingabe, ihr Ergebnis geht zur Standardausgabe.
Auf stderr: eine Zeile je fehlgeschlagener Datei und am Ende eine Zusammenfassung.
Exit-Status: 0 jede Datei verarbeitet; 1 einer Datei fehlten die Zeichenfolgen;
2 Aufruffehler; 3 ein Lesen oder Schreiben schlug fehl oder ein Ordner war nicht lesbar;
128+N durch Signal N angehalten (130 Strg-C, 143 kill), nachdem die laufende Datei
fertig war.</translation>
    </message>
    <message>
        <source>files to process, in order (&quot;--&quot; ends the options)</source>
        <translation>zu verarbeitende Dateien, in dieser Reihenfolge („--“ beendet die Optionen)</translation>
    </message>
    <message>
        <source>give only one of --output and --in-place</source>
        <translation>nur eines von --output und --in-place angeben</translation>
    </message>
    <message>
        <source>the results folder (-o) must not be empty</source>
        <translation>der Ergebnisordner (-o) darf nicht leer sein</translation>
    </message>
    <message>
        <source>give --output DIR or --in-place (or --dry-run or --diff to write nothing)</source>
        <translation>--output DIR oder --in-place angeben (oder --dry-run oder --diff, um nichts zu schreiben)</translation>
    </message>
    <message>
        <source>--backup needs --in-place</source>
        <translation>--backup braucht --in-place</translation>
    </message>
    <message>
        <source>the backup suffix (--backup=SUFFIX) must not be empty</source>
        <translation>die Endung der Sicherungskopie (--backup=SUFFIX) darf nicht leer sein</translation>
    </message>
    <message>
        <source>give only one of --dry-run and --diff</source>
        <translation>nur eines von --dry-run und --diff angeben</translation>
    </message>
    <message>
        <source>give one --ext for every --folder, in the same order</source>
        <translation>ein --ext für jedes --folder angeben, in derselben Reihenfolge</translation>
    </message>
    <message>
        <source>the folder (--folder) must not be empty</source>
        <translation>der Ordner (--folder) darf nicht leer sein</translation>
    </message>
    <message>
        <source>the extension (--ext) must not be empty</source>
        <translation>die Dateiendung (--ext) darf nicht leer sein</translation>
    </message>
    <message>
        <source>-0 (--null) needs --files-from</source>
        <translation>-0 (--null) braucht --files-from</translation>
    </message>
    <message>
        <source>standard input (-) can be read only once</source>
        <translation>die Standardeingabe (-) kann nur einmal gelesen werden</translation>
    </message>
    <message>
        <source>no files given</source>
        <translation>keine Dateien angegeben</translation>
    </message>
    <message>
        <source>the start string (-x) is required and must not be empty</source>
        <translation>die Anfangszeichenfolge (-x) ist erforderlich und darf nicht leer sein</translation>
    </message>
    <message>
        <source>the end string (-y) is required and must not be empty</source>
        <translation>die Endzeichenfolge (-y) ist erforderlich und darf nicht leer sein</translation>
    </message>
    <message>
        <source>unknown engine &quot;%1&quot; (use fast or literal)</source>
        <translation>unbekanntes Verfahren „%1“ (fast oder literal verwenden)</translation>
    </message>
    <message>
        <source>unknown --color &quot;%1&quot; (use auto, always or never)</source>
        <translation>unbekanntes --color „%1“ (auto, always oder never verwenden)</translation>
    </message>
    <message>
        <source>Usage: vellumine-cli -x START -y END [options] (-o DIR | --in-place) FILE...
       vellumine-cli -x START -y END [options] (--dry-run | --diff) FILE...
       vellumine-cli -x START -y END [options] -   (standard input to standard output)
       vellumine-cli -x START -y END --collect-middles LIST [--carry-middles LIST]... FILE...
</source>
        <translation>Aufruf: vellumine-cli -x START -y END [Optionen] (-o DIR | --in-place) FILE...
        vellumine-cli -x START -y END [Optionen] (--dry-run | --diff) FILE...
        vellumine-cli -x START -y END [Optionen] -   (Standardeingabe zur Standardausgabe)
        vellumine-cli -x START -y END --collect-middles LIST [--carry-middles LIST]... FILE...
</translation>
    </message>
    <message>
        <source>
Examples:
  Remove every script block from the HTML files below site/, in place, keeping
  each replaced file as NAME.orig:
    vellumine-cli -x &apos;&lt;script&apos; -y &apos;&lt;/script&gt;&apos; -d --in-place --backup=.orig \
        --folder site --ext html
  See first what that would change:
    vellumine-cli -x &apos;&lt;script&apos; -y &apos;&lt;/script&gt;&apos; -d --diff --folder site --ext html | less -R
  Files found by find, any number and any names, as one run into out/:
    find . -name &apos;*.txt&apos; -print0 | vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --files-from - -0
  In a pipe:
    printf &apos;[a]b&apos; | vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -d -      (prints b)
  A list cut in two, the second half run apart with the first half&apos;s middles,
  giving the bytes one run over the whole list gives:
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; --collect-middles a.mid --files-from part1
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --files-from part1
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --carry-middles a.mid --files-from part2
</source>
        <translation>
Beispiele:
  Jeden Script-Block aus den HTML-Dateien unter site/ an Ort und Stelle entfernen
  und jede ersetzte Datei als NAME.orig behalten:
    vellumine-cli -x &apos;&lt;script&apos; -y &apos;&lt;/script&gt;&apos; -d --in-place --backup=.orig \
        --folder site --ext html
  Zuerst ansehen, was das ändern würde:
    vellumine-cli -x &apos;&lt;script&apos; -y &apos;&lt;/script&gt;&apos; -d --diff --folder site --ext html | less -R
  Von find gefundene Dateien, beliebig viele mit beliebigen Namen, als ein Lauf
  nach out/:
    find . -name &apos;*.txt&apos; -print0 | vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --files-from - -0
  In einer Pipe:
    printf &apos;[a]b&apos; | vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -d -      (gibt b aus)
  Eine in zwei Teile geschnittene Liste, die zweite Hälfte getrennt mit den
  Mittelstücken der ersten, mit denselben Bytes wie ein Lauf über die ganze Liste:
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; --collect-middles a.mid --files-from part1
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --files-from part1
    vellumine-cli -x &apos;[&apos; -y &apos;]&apos; -o out --carry-middles a.mid --files-from part2
</translation>
    </message>
    <message>
        <source>write no result: write the middles this run would collect (after those of --carry-middles) to LIST (- for standard output)</source>
        <translation>kein Ergebnis schreiben: die Mittelstücke, die dieser Lauf sammeln würde (nach denen von --carry-middles), in LIST schreiben (- für die Standardausgabe)</translation>
    </message>
    <message>
        <source>start the run with the middles in LIST, as if the files they came from had come first (repeatable, in order; made by --collect-middles with the same -x and -y)</source>
        <translation>den Lauf mit den Mittelstücken in LIST beginnen, als wären ihre Dateien zuerst gekommen (wiederholbar, in Reihenfolge; von --collect-middles mit denselben -x und -y erstellt)</translation>
    </message>
    <message>
        <source>--collect-middles writes no results: give none of --output, --in-place, --backup, --dry-run, --diff</source>
        <translation>--collect-middles schreibt keine Ergebnisse: keine der Optionen --output, --in-place, --backup, --dry-run, --diff angeben</translation>
    </message>
    <message>
        <source>the list (--collect-middles) must not be empty</source>
        <translation>die Liste (--collect-middles) darf nicht leer sein</translation>
    </message>
    <message>
        <source>--collect-middles reads no standard input (-) as a file</source>
        <translation>--collect-middles liest keine Standardeingabe (-) als Datei</translation>
    </message>
    <message>
        <source>the list (--carry-middles) must not be empty</source>
        <translation>die Liste (--carry-middles) darf nicht leer sein</translation>
    </message>
</context>
<context>
    <name>FileText</name>
    <message>
        <source>The file is locked by another program</source>
        <translation>Die Datei ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source> (process %1%2)</source>
        <translation> (Prozess %1%2)</translation>
    </message>
</context>
<context>
    <name>FolderScan</name>
    <message>
        <source> (and 1 more folder could not be read)</source>
        <translation> (und 1 weiterer Ordner konnte nicht gelesen werden)</translation>
    </message>
    <message>
        <source> (and %1 more folders could not be read)</source>
        <translation> (und %1 weitere Ordner konnten nicht gelesen werden)</translation>
    </message>
    <message>
        <source>Not a regular file or folder</source>
        <translation>Weder eine reguläre Datei noch ein Ordner</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>If one of the files has this for content:</source>
        <translation>Hat eine der Dateien diesen Inhalt:</translation>
    </message>
    <message>
        <source>and your input is: </source>
        <translation>und lautet Ihre Eingabe: </translation>
    </message>
    <message>
        <source>then contents between p and n will be deleted.</source>
        <translation>dann wird der Inhalt zwischen p und n gelöscht.</translation>
    </message>
    <message>
        <source>So the results will be</source>
        <translation>Das Ergebnis lautet also</translation>
    </message>
</context>
<context>
    <name>MiddleListFile</name>
    <message>
        <source>the list of middles is cut short or damaged</source>
        <translation>die Liste der Mittelstücke ist abgeschnitten oder beschädigt</translation>
    </message>
    <message>
        <source>the middles were collected under other rules (by another version of vellumine-cli)</source>
        <translation>die Mittelstücke wurden nach anderen Regeln gesammelt (von einer anderen Version von vellumine-cli)</translation>
    </message>
    <message>
        <source>the middles were collected with another start or end string (-x, -y) than this run&apos;s</source>
        <translation>die Mittelstücke wurden mit einer anderen Anfangs- oder Endzeichenfolge (-x, -y) gesammelt als in diesem Lauf</translation>
    </message>
    <message>
        <source>not a list of middles (as --collect-middles writes)</source>
        <translation>keine Liste von Mittelstücken (wie --collect-middles sie schreibt)</translation>
    </message>
    <message>
        <source>the list of middles is of format %1; this vellumine-cli reads format %2</source>
        <translation>die Liste der Mittelstücke hat das Format %1; dieses vellumine-cli liest Format %2</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>changed while being processed</source>
        <translation>wurde während der Verarbeitung geändert</translation>
    </message>
</context>
</TS>
