<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MacroDialog</name>
    <message>
        <source>Load Macro File</source>
        <translation>Makrodatei laden</translation>
    </message>
    <message>
        <source>Macro File(*.MSMACRO)</source>
        <translation>Makrodateien (*.MSMACRO)</translation>
    </message>
    <message>
        <source>Save Macro File</source>
        <translation>Makrodatei speichern</translation>
    </message>
</context>
<context>
    <name>MivoBtnWindow</name>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>MivoDPIWindow</name>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
</context>
<context>
    <name>MivoGunsetDialog</name>
    <message>
        <source>GUN SET</source>
        <translation>WAFFENEINSTELLUNG</translation>
    </message>
    <message>
        <source>GUNFILE NAME</source>
        <translation>DATEINAME</translation>
    </message>
    <message>
        <source>BULLETS</source>
        <translation>SCHÜSSE</translation>
    </message>
    <message>
        <source>DELAY(MS)</source>
        <translation>PAUSE (MS)</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NEIN</translation>
    </message>
</context>
<context>
    <name>MivoMacroSelect</name>
    <message>
        <source>Yes</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NEIN</translation>
    </message>
</context>
<context>
    <name>MivoMessageBox</name>
    <message>
        <source>Yes</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NEIN</translation>
    </message>
</context>
<context>
    <name>MivoPathLabel</name>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weitere Datei</numerusform>
            <numerusform>... und %n weitere Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MivoPointSpeed</name>
    <message>
        <source>POINTER SPEED</source>
        <translation>ZEIGERGESCHWINDIGKEIT</translation>
    </message>
    <message>
        <source>SCROLL SPEED</source>
        <translation>SCROLLGESCHWINDIGKEIT</translation>
    </message>
    <message>
        <source>Not available on this desktop</source>
        <translation>Auf diesem Desktop nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>MivoReportRate</name>
    <message>
        <source>125 HZ</source>
        <translation>125 Hz</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Hz</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Hz</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Hz</translation>
    </message>
    <message>
        <source>REPORT RATE</source>
        <translation>ABFRAGERATE</translation>
    </message>
    <message>
        <source>Lift off Distance</source>
        <translation>ABHEBEHÖHE</translation>
    </message>
    <message>
        <source>1 mm</source>
        <translation>1 mm</translation>
    </message>
    <message>
        <source>2 mm</source>
        <translation>2 mm</translation>
    </message>
</context>
<context>
    <name>MivoSingleDPI</name>
    <message>
        <source>Link XY</source>
        <translation>XY KOPPELN</translation>
    </message>
    <message>
        <source>DPI : %1</source>
        <translation>DPI : %1</translation>
    </message>
</context>
<context>
    <name>MousecfgWidget</name>
    <message>
        <source>MOUSE OFF</source>
        <translation>MAUS AUS</translation>
    </message>
    <message>
        <source>&amp;Load Config</source>
        <translation>&amp;Einstellungen öffnen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>125 HZ</source>
        <translation>125 Hz</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Hz</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Hz</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Hz</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>PROFIL</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Load Config File</source>
        <translation>Konfigurationsdatei laden</translation>
    </message>
    <message>
        <source>Config File(*.conf)</source>
        <translation>Konfigurationsdateien (*.conf)</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>Konfigurationsdatei speichern</translation>
    </message>
    <message>
        <source>Save Profile File</source>
        <translation>Profildatei speichern</translation>
    </message>
    <message>
        <source>Profile File(*.prof)</source>
        <translation>Profildateien (*.prof)</translation>
    </message>
    <message>
        <source>Load Profile File</source>
        <translation>Profildatei laden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>AT LEAST ONE CLICK FUNCTION TO BE RETAINED.</source>
        <translation>Mindestens eine Taste muss den Linksklick behalten.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>VERSION</translation>
    </message>
    <message>
        <source>Press Enter To Apply</source>
        <translation>Mit der Eingabetaste übernehmen</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>HINZUFÜGEN</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>LÖSCHEN</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>KOPIEREN</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>ALLES ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>ANWENDEN</translation>
    </message>
    <message>
        <source>LOAD1</source>
        <translation>LADEN</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>LIGHTING</source>
        <translation>BELEUCHTUNG</translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation>TASTENBELEGUNG</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>MACRO</source>
        <translation>MAKRO</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>FIRMWARE-UPDATE</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>VORNE</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>SEITE</translation>
    </message>
    <message>
        <source>Dongle Disconnect!</source>
        <translation>Empfänger nicht verbunden!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>PROFIL</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>MODUS</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read safely and has been replaced by the default settings. The old file was moved to %2; your profile and macro files are unchanged.</source>
        <translation>Die Einstellungsdatei %1 ließ sich nicht sicher lesen und wurde durch die Standardeinstellungen ersetzt. Die alte Datei liegt jetzt unter %2; Ihre Profil- und Makrodateien sind unverändert.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Grundfunktionen</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Profile Menu</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Polling Rate</source>
        <translation>Abfragerate</translation>
    </message>
    <message>
        <source>MACRO SELECT</source>
        <translation>MAKRO WÄHLEN</translation>
    </message>
    <message>
        <source>Combo Key</source>
        <translation>TASTENKOMBINATION</translation>
    </message>
    <message>
        <source>FireKey Setting</source>
        <translation>DAUERFEUER</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>ANZAHL:</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>PAUSE (ms):</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Keyboard Key</source>
        <translation>Tastaturtaste</translation>
    </message>
    <message>
        <source>LOOPS TIME(1-255)</source>
        <translation>WIEDERHOLUNGEN (1-255)</translation>
    </message>
    <message>
        <source>REPEAT RUN WHEN KEY DOWN</source>
        <translation>WIEDERHOLEN, SOLANGE GEDRÜCKT</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTILL THE KEY DOWN</source>
        <translation>WIEDERHOLEN BIS ZUM NÄCHSTEN DRUCK</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>EINZELTASTE</translation>
    </message>
    <message>
        <source>Sniper Setting</source>
        <translation>SNIPER-EINSTELLUNG</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>ANWENDEN</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>FARBE</translation>
    </message>
    <message>
        <source> MINUTE</source>
        <translation> MIN.</translation>
    </message>
    <message>
        <source>EFFECT</source>
        <translation>EFFEKT</translation>
    </message>
    <message>
        <source>BRIGHTNESS</source>
        <translation>HELLIGKEIT</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>GESCHWINDIGKEIT</translation>
    </message>
    <message>
        <source>SLEEP TIME</source>
        <translation>RUHEZUSTAND NACH</translation>
    </message>
    <message>
        <source>MOVE TO LIGHT OFF</source>
        <translation>LICHT AUS BEI BEWEGUNG</translation>
    </message>
    <message>
        <source>ONE OR MORE KEYS HAS NOT BEEN RELEASED.</source>
        <translation>Eine oder mehrere Tasten wurden nicht losgelassen.</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>RECORD DELAYS BETWEEN ACTION</source>
        <translation>PAUSEN MIT AUFZEICHNEN</translation>
    </message>
    <message>
        <source>INSERT DEFAULT DELAY</source>
        <translation>STANDARDPAUSE EINFÜGEN</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTIL THE KEY DOWN</source>
        <translation>WIEDERHOLEN BIS ZUM NÄCHSTEN DRUCK</translation>
    </message>
    <message>
        <source>MOVE UP</source>
        <translation>NACH OBEN</translation>
    </message>
    <message>
        <source>MOVE DOWN</source>
        <translation>NACH UNTEN</translation>
    </message>
    <message>
        <source>TOP</source>
        <translation>GANZ NACH OBEN</translation>
    </message>
    <message>
        <source>BOTTOM</source>
        <translation>GANZ NACH UNTEN</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>LEEREN</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>BEARBEITEN</translation>
    </message>
    <message>
        <source>MOUSE ACTION</source>
        <translation>MAUSAKTION</translation>
    </message>
    <message>
        <source>MACRO NAME</source>
        <translation>MAKRONAME</translation>
    </message>
    <message>
        <source>CHANGE NAME</source>
        <translation>UMBENENNEN</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRUCH</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>IMPORT</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>EXPORT</translation>
    </message>
    <message>
        <source>BATCH</source>
        <translation>STAPEL</translation>
    </message>
    <message>
        <source>INSERT DELAY</source>
        <translation>PAUSE EINFÜGEN</translation>
    </message>
    <message>
        <source>GUN SET</source>
        <translation>WAFFENEINSTELLUNG</translation>
    </message>
    <message>
        <source>MOUSE COMMAND</source>
        <translation>MAUSBEFEHLE</translation>
    </message>
    <message>
        <source>LEFT CLICK</source>
        <translation>LINKSKLICK</translation>
    </message>
    <message>
        <source>MIDDLE CLICK</source>
        <translation>MITTELKLICK</translation>
    </message>
    <message>
        <source>RIGHT CLICK</source>
        <translation>RECHTSKLICK</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>VORWÄRTS</translation>
    </message>
    <message>
        <source>BACKWARD</source>
        <translation>ZURÜCK</translation>
    </message>
    <message>
        <source>MOVE LEFT</source>
        <translation>NACH LINKS</translation>
    </message>
    <message>
        <source>MOVE RIGHT</source>
        <translation>NACH RECHTS</translation>
    </message>
    <message>
        <source>PRESS DOWN</source>
        <translation>DRÜCKEN</translation>
    </message>
    <message>
        <source>BOUNCE UP</source>
        <translation>LOSLASSEN</translation>
    </message>
    <message>
        <source>KEY</source>
        <translation>TASTE</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>MOVEMENT</source>
        <translation>RICHTUNG</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>DISTANZ</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>AKTION</translation>
    </message>
    <message>
        <source>DELAY(ms)</source>
        <translation>PAUSE (ms)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>TOO MANY MACROS TO BE CREATE!</source>
        <translation>Es können keine weiteren Makros angelegt werden!</translation>
    </message>
    <message>
        <source>This name cannot be used for a macro.</source>
        <translation>Dieser Name kann nicht für ein Makro verwendet werden.</translation>
    </message>
    <message>
        <source>Please input file name.</source>
        <translation>Bitte einen Dateinamen eingeben.</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted.</source>
        <translation>Die Datei %1 konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The file %1 is not a macro file.</source>
        <translation>Die Datei %1 ist keine Makrodatei.</translation>
    </message>
    <message>
        <source>Macro Exist!</source>
        <translation>Das Makro existiert bereits!</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>DRÜCKEN</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>LOSLASSEN</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>SINGLE KEY</source>
        <translation>EINZELTASTE</translation>
    </message>
    <message>
        <source>COMBO KEY</source>
        <translation>TASTENKOMBINATION</translation>
    </message>
    <message>
        <source>FIRE KEY</source>
        <translation>DAUERFEUER</translation>
    </message>
    <message>
        <source>Button Off</source>
        <translation>Taste aus</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alles markieren</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Switch Window</source>
        <translation>Fenster wechseln</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation>Desktop anzeigen</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>PC sperren</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Browser: Startseite</translation>
    </message>
    <message>
        <source>Browser Backward</source>
        <translation>Browser: Zurück</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Browser: Vorwärts</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Browser: Stopp</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Browser: Aktualisieren</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Browser: Suche</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Browser: Favoriten</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Mediaplayer</translation>
    </message>
    <message>
        <source>DPI Switch</source>
        <translation>DPI-Wechsel</translation>
    </message>
    <message>
        <source>DPI +</source>
        <translation>DPI +</translation>
    </message>
    <message>
        <source>DPI -</source>
        <translation>DPI -</translation>
    </message>
    <message>
        <source>Rate +</source>
        <translation>Abfragerate +</translation>
    </message>
    <message>
        <source>Rate -</source>
        <translation>Abfragerate -</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Nach oben scrollen</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Nach unten scrollen</translation>
    </message>
    <message>
        <source>Led Switch</source>
        <translation>Beleuchtung an/aus</translation>
    </message>
    <message>
        <source>SNIPER</source>
        <translation>SNIPER</translation>
    </message>
    <message>
        <source>Profile +</source>
        <translation>Profil +</translation>
    </message>
    <message>
        <source>Profile -</source>
        <translation>Profil -</translation>
    </message>
    <message>
        <source>Profile Switch</source>
        <translation>Profilwechsel</translation>
    </message>
    <message>
        <source>Boss Key</source>
        <translation>Boss-Taste</translation>
    </message>
    <message>
        <source>Rate Switch</source>
        <translation>Abfragerate wechseln</translation>
    </message>
    <message>
        <source>Macro Manager</source>
        <translation>Makro</translation>
    </message>
    <message>
        <source>LED SWITCH</source>
        <translation>BELEUCHTUNG AN/AUS</translation>
    </message>
    <message>
        <source>The file is not match current mouse!</source>
        <translation>Die Datei gehört nicht zu dieser Maus!</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>FULL LIGHTED</source>
        <translation>DAUERLICHT</translation>
    </message>
    <message>
        <source>BREATHING</source>
        <translation>ATMEN</translation>
    </message>
    <message>
        <source>7 COLOR BREATHING</source>
        <translation>7-FARBEN-ATMEN</translation>
    </message>
    <message>
        <source>RAINBOW</source>
        <translation>REGENBOGEN</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>BLINKEN</translation>
    </message>
    <message>
        <source>Horizontal WAVE</source>
        <translation>HORIZONTALE WELLE</translation>
    </message>
    <message>
        <source>Horizontal GO WITHOUT TRACE</source>
        <translation>LAUFLICHT HORIZONTAL</translation>
    </message>
    <message>
        <source>Raindrop</source>
        <translation>REGENTROPFEN</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>WELLE</translation>
    </message>
    <message>
        <source>GO WITHOUT TRACE</source>
        <translation>LAUFLICHT</translation>
    </message>
    <message>
        <source>REACTIVE</source>
        <translation>REAKTIV</translation>
    </message>
    <message>
        <source>yo-yo</source>
        <translation>JOJO</translation>
    </message>
    <message>
        <source>Marbles</source>
        <translation>MURMELN</translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>macro editor</comment>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>fire key</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>fire key</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Middle</source>
        <comment>fire key</comment>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>To update the firmware, please connect to the computer with a cable.</source>
        <translation>Verbinden Sie die Maus zum Aktualisieren der Firmware per Kabel mit dem Computer.</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware?</source>
        <translation>Möchten Sie die Firmware aktualisieren?</translation>
    </message>
    <message>
        <source>The firmware updater is not installed.</source>
        <translation>Das Programm zur Firmware-Aktualisierung ist nicht installiert.</translation>
    </message>
    <message>
        <source>The firmware updater could not be started.</source>
        <translation>Das Programm zur Firmware-Aktualisierung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The program is already running.</source>
        <translation>Das Programm läuft bereits.</translation>
    </message>
    <message>
        <source>Mouse is sleeping or not connected.</source>
        <translation>Die Maus ist im Ruhezustand oder nicht verbunden.</translation>
    </message>
    <message>
        <source>Send data failed, please try again.</source>
        <translation>Die Daten konnten nicht gesendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Are you sure you want reset this profile?</source>
        <translation>Möchten Sie dieses Profil wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want reset all profiles?</source>
        <translation>Möchten Sie wirklich alle Profile zurücksetzen?</translation>
    </message>
    <message>
        <source>Invalid profile name!</source>
        <translation>Ungültiger Profilname!</translation>
    </message>
    <message>
        <source>The profile list is full!</source>
        <translation>Die Profilliste ist voll!</translation>
    </message>
    <message>
        <source>Profile Exist!</source>
        <translation>Dieses Profil existiert bereits!</translation>
    </message>
    <message>
        <source>Profile is Already Used!</source>
        <translation>Dieses Profil wird bereits verwendet!</translation>
    </message>
    <message>
        <source>AT LEAST ONE PROFILE TO BE RETAINED.</source>
        <translation>MINDESTENS EIN PROFIL MUSS ERHALTEN BLEIBEN.</translation>
    </message>
    <message>
        <source>The default Profile cannot be deleted or renamed.</source>
        <translation>Das Standardprofil kann weder gelöscht noch umbenannt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want delete this profile?</source>
        <translation>Möchten Sie dieses Profil wirklich löschen?</translation>
    </message>
    <message>
        <source>The mouse is connected, but this user may not open it. Install the rule %1 once with the commands below, then plug the receiver or the cable in again.</source>
        <translation>Die Maus ist angeschlossen, aber dieser Benutzer darf sie nicht öffnen. Installieren Sie die Regel %1 einmalig mit den folgenden Befehlen und stecken Sie dann den Empfänger oder das Kabel erneut ein.</translation>
    </message>
    <message>
        <source>This macro has more than 63 events. Only the first 63 go to the mouse.</source>
        <translation>Dieses Makro hat mehr als 63 Ereignisse. Nur die ersten 63 gehen an die Maus.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile has been saved again in its place.</source>
        <translation>Die Profildatei %1 ließ sich nicht verwenden und liegt jetzt unter %2. Das Profil wurde an ihrer Stelle neu gespeichert.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written:</source>
        <translation>
            <numerusform>Diese Datei konnte nicht geschrieben werden:</numerusform>
            <numerusform>Diese %n Dateien konnten nicht geschrieben werden:</numerusform>
        </translation>
    </message>
    <message>
        <source>This macro is assigned to a button. Delete it? Every button that uses it gets its default function.</source>
        <translation>Dieses Makro ist einer Taste zugewiesen. Trotzdem löschen? Jede Taste, die es verwendet, erhält wieder ihre Standardfunktion.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already exist and were not replaced:</source>
        <translation>
            <numerusform>Diese Datei existiert bereits und wurde nicht ersetzt:</numerusform>
            <numerusform>Diese %n Dateien existieren bereits und wurden nicht ersetzt:</numerusform>
        </translation>
    </message>
    <message>
        <source>The profile file %1 could not be used. The profile %2 shows the default settings.</source>
        <translation>Die Profildatei %1 ließ sich nicht verwenden. Das Profil %2 zeigt die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings. The DPI stages and button functions, which all profiles share, are the defaults too.</source>
        <translation>Die Profildatei %1 ließ sich nicht verwenden und liegt jetzt unter %2. Das Profil %3 hat nun die Standardeinstellungen. Auch die DPI-Stufen und Tastenfunktionen, die alle Profile teilen, haben nun ihre Standardwerte.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings.</source>
        <translation>Die Profildatei %1 ließ sich nicht verwenden und liegt jetzt unter %2. Das Profil %3 hat nun die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>Saving into the file %1 would have made it larger than the program can read, so the file as it was has been moved to %2. The program&apos;s settings were saved in its place, without the other entries the file held.</source>
        <translation>Das Speichern in die Datei %1 hätte sie größer gemacht, als das Programm lesen kann; die Datei liegt daher so, wie sie war, jetzt unter %2. Die Einstellungen des Programms wurden an ihrer Stelle gespeichert, ohne die übrigen Einträge der Datei.</translation>
    </message>
    <message>
        <source>The macro file %1 could not be read and was moved to %2. The macro as the editor shows it has been saved in its place.</source>
        <translation>Die Makrodatei %1 ließ sich nicht lesen und liegt jetzt unter %2. Das Makro, wie der Editor es zeigt, wurde an ihrer Stelle gespeichert.</translation>
    </message>
    <message>
        <source>The file %1 that holds the list of profiles could not be read and was moved to %2. The list of profiles as the window shows it has been saved in its place.</source>
        <translation>Die Datei %1 mit der Liste der Profile ließ sich nicht lesen und liegt jetzt unter %2. Die Liste der Profile, wie das Fenster sie zeigt, wurde an ihrer Stelle gespeichert.</translation>
    </message>
    <message>
        <source>The file %1 could not be renamed.</source>
        <translation>Die Datei %1 konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be used and could not be replaced. The window shows the default settings; the file was left as it is.</source>
        <translation>Die Einstellungsdatei %1 ließ sich nicht verwenden und auch nicht ersetzen. Das Fenster zeigt die Standardeinstellungen; die Datei blieb unverändert.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written. The macro was kept because a button there still uses it:</source>
        <translation>
            <numerusform>Diese Datei konnte nicht geschrieben werden. Das Makro wurde behalten, weil eine Taste darin es noch verwendet:</numerusform>
            <numerusform>Diese %n Dateien konnten nicht geschrieben werden. Das Makro wurde behalten, weil eine Taste darin es noch verwendet:</numerusform>
        </translation>
    </message>
</context>
</TS>
