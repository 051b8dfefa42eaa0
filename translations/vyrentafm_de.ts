<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Account</name>
    <message>
        <source>the service did not answer in time</source>
        <translation>der Dienst hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The account service is switched off</source>
        <translation>Der Kontodienst ist abgeschaltet</translation>
    </message>
    <message>
        <source>No account stored</source>
        <translation>Kein Konto gespeichert</translation>
    </message>
</context>
<context>
    <name>Alarm</name>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Alarm: off</source>
        <translation>Wecker: aus</translation>
    </message>
    <message>
        <source>Alarm: %1 %2</source>
        <translation>Wecker: %1 %2</translation>
    </message>
</context>
<context>
    <name>Backend</name>
    <message>
        <source>An Update v%1 is available. Download and install?</source>
        <translation>Ein Update v%1 ist verfügbar. Herunterladen und installieren?</translation>
    </message>
</context>
<context>
    <name>HealthScreens</name>
    <message>
        <source>Find a replacement</source>
        <translation>Ersatz suchen</translation>
    </message>
</context>
<context>
    <name>NowPlaying</name>
    <message>
        <source>the disk is full.</source>
        <translation>der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>User.sdb cannot be written.</source>
        <translation>User.sdb kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The song history could not be saved: %1</source>
        <translation>Der Songverlauf konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The song could not be added to the favourites: %1</source>
        <translation>Der Song konnte nicht zu den Favoriten hinzugefügt werden: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>StationHealth</name>
    <message>
        <source>This station has not answered since %1 (%2 checks in a row).</source>
        <translation>Dieser Sender antwortet seit %1 nicht mehr (%2 Prüfungen in Folge).</translation>
    </message>
</context>
<context>
    <name>StationList</name>
    <message>
        <source>Seems not to be a valid .SFM file!</source>
        <translation>Das scheint keine gültige .SFM-Datei zu sein!</translation>
    </message>
    <message>
        <source>not a station</source>
        <translation>kein Sender</translation>
    </message>
    <message>
        <source>no http or https stream address</source>
        <translation>keine http- oder https-Streamadresse</translation>
    </message>
    <message>
        <source>station %1: %2</source>
        <translation>Sender %1: %2</translation>
    </message>
    <message>
        <source>more than %1 stations</source>
        <translation>mehr als %1 Sender</translation>
    </message>
    <message>
        <source>The station list is too large (more than %1 MB).</source>
        <translation>Die Senderliste ist zu groß (mehr als %1 MB).</translation>
    </message>
    <message>
        <source>No station of &quot;%1&quot; could be imported (%2).</source>
        <translation>Kein Sender aus „%1“ konnte importiert werden (%2).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;.</source>
        <translation>%1 Sender nach „%2“ importiert.</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;; %3 skipped (%4).</source>
        <translation>%1 Sender nach „%2“ importiert; %3 übersprungen (%4).</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>StreamRecorder</name>
    <message>
        <source>Recording stopped: %1 could not be written (%2). The station keeps playing.</source>
        <translation>Aufnahme beendet: %1 konnte nicht geschrieben werden (%2). Der Sender spielt weiter.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Recording not started: %1.</source>
        <translation>Aufnahme nicht gestartet: %1.</translation>
    </message>
</context>
<context>
    <name>TAlarmClock</name>
    <message>
        <source>Alarm: snoozed until %1</source>
        <translation>Wecker: Schlummern bis %1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
</context>
<context>
    <name>TAlarmNotifier</name>
    <message>
        <source>Alarm sound</source>
        <translation>Weckton</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>10 Min. schlummern</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>TCastBar</name>
    <message>
        <source>Casting</source>
        <translation>Wiedergabe auf einem Lautsprecher</translation>
    </message>
    <message>
        <source>Play on this computer</source>
        <translation>Auf diesem Computer abspielen</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Verbindung zu %1 ...</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Läuft auf %1</translation>
    </message>
    <message>
        <source>Stopped on %1</source>
        <translation>Angehalten auf %1</translation>
    </message>
    <message>
        <source>%1 stopped playing</source>
        <translation>%1 spielt nicht mehr</translation>
    </message>
    <message>
        <source>%1 stopped playing: %2</source>
        <translation>%1 spielt nicht mehr: %2</translation>
    </message>
</context>
<context>
    <name>TCastMenu</name>
    <message>
        <source>Play on</source>
        <translation>Abspielen auf</translation>
    </message>
    <message>
        <source>Remember this choice</source>
        <translation>Diese Wahl merken</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
</context>
<context>
    <name>TCastTarget</name>
    <message>
        <source>The renderer is no longer on the network</source>
        <translation>Das Gerät ist nicht mehr im Netzwerk</translation>
    </message>
    <message>
        <source>The renderer refused the stream (UPnPError %1: %2)</source>
        <translation>Das Gerät hat den Stream abgelehnt (UPnPError %1: %2)</translation>
    </message>
    <message>
        <source>The renderer did not answer in time</source>
        <translation>Das Gerät hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The renderer cannot be reached</source>
        <translation>Das Gerät ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The renderer could not play the stream</source>
        <translation>Das Gerät konnte den Stream nicht abspielen</translation>
    </message>
</context>
<context>
    <name>TCatEditList</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
</context>
<context>
    <name>TDM</name>
    <message>
        <source>Your settings file
%1
was damaged (%2).

It was kept as
%3
and the settings start again from their defaults. Your stations and your categories are kept.</source>
        <translation>Ihre Einstellungsdatei
%1
war beschädigt (%2).

Sie wurde als
%3
aufbewahrt, und die Einstellungen beginnen wieder bei ihren Standardwerten. Ihre Sender und Ihre Kategorien bleiben erhalten.</translation>
    </message>
    <message>
        <source>Your settings file
%1
is damaged (%2) and could not be set aside.

This run uses default settings. The file, your stations and your categories are left as they are.</source>
        <translation>Ihre Einstellungsdatei
%1
ist beschädigt (%2) und konnte nicht beiseitegelegt werden.

Dieser Start nutzt die Standardeinstellungen. Die Datei, Ihre Sender und Ihre Kategorien bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Your settings file
%1
exists but cannot be read (%2).

This run uses default settings. The file, your stations and your categories are left as they are; check the file&apos;s permissions and start again.</source>
        <translation>Ihre Einstellungsdatei
%1
ist vorhanden, kann aber nicht gelesen werden (%2).

Dieser Start nutzt die Standardeinstellungen. Die Datei, Ihre Sender und Ihre Kategorien bleiben, wie sie sind; prüfen Sie die Zugriffsrechte der Datei und starten Sie erneut.</translation>
    </message>
</context>
<context>
    <name>TFrameAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>powered by communitiy driven</source>
        <translation>unterstützt vom gemeinschaftlich betriebenen</translation>
    </message>
    <message>
        <source>For song details, the app uses the Discogs’ API but is not affiliated with, sponsored or endorsed by Discogs. ‘Discogs’ is a trademark of Zink Media, LLC.</source>
        <translation>Für Details zu Songs nutzt die App die API von Discogs, ist aber weder mit Discogs verbunden noch von Discogs gesponsert oder empfohlen. „Discogs“ ist eine Marke von Zink Media, LLC.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>v%1</source>
        <translation>v%1</translation>
    </message>
    <message>
        <source>Published by %1</source>
        <translation>Herausgegeben von %1</translation>
    </message>
    <message>
        <source>Built with
%1</source>
        <translation>Erstellt mit
%1</translation>
    </message>
    <message>
        <source>Your data folder:
%1</source>
        <translation>Ihr Datenordner:
%1</translation>
    </message>
</context>
<context>
    <name>TFrameAlarm</name>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Alarm on</source>
        <translation>Wecker an</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>Weckzeit</translation>
    </message>
    <message>
        <source>Alarm station</source>
        <translation>Wecksender</translation>
    </message>
    <message>
        <source>Start volume</source>
        <translation>Anfangslautstärke</translation>
    </message>
    <message>
        <source>Keep awake</source>
        <translation>Wach halten</translation>
    </message>
    <message>
        <source>Keep the computer from sleeping while the alarm is set</source>
        <translation>Den Computer nicht schlafen lassen, solange der Wecker gestellt ist</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>10 Min. schlummern</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop the alarm</source>
        <translation>Wecker ausschalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No day chosen: the alarm rings once.</source>
        <translation>Kein Tag gewählt: der Wecker klingelt einmal.</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Choose a station</source>
        <translation>Sender wählen</translation>
    </message>
    <message>
        <source>Start volume: %1 %</source>
        <translation>Anfangslautstärke: %1 %</translation>
    </message>
    <message>
        <source>Choose a station for the alarm.</source>
        <translation>Wähle einen Sender für den Wecker.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Ruhezustand</translation>
    </message>
</context>
<context>
    <name>TFrameHint</name>
    <message>
        <source>Ho Ho Hooo!</source>
        <translation>Ho ho hooo!</translation>
    </message>
    <message>
        <source>I have a little Christmas Gift for you. Would you like to have my carefully compiled list of XMAS Stations?</source>
        <translation>Ich habe ein kleines Weihnachtsgeschenk für Sie. Möchten Sie meine sorgfältig zusammengestellte Liste mit Weihnachtssendern haben?</translation>
    </message>
    <message>
        <source>No, thanks!</source>
        <translation>Nein, danke!</translation>
    </message>
    <message>
        <source>Oh, yes!</source>
        <translation>Oh ja!</translation>
    </message>
</context>
<context>
    <name>TFrameLogin</name>
    <message>
        <source>Not offered by the account service yet</source>
        <translation>Vom Kontodienst noch nicht angeboten</translation>
    </message>
    <message>
        <source>Forgot your passwort?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Want to leave?</source>
        <translation>Möchten Sie gehen?</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Please enter your e-mail address and your password.</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse und Ihr Passwort ein.</translation>
    </message>
    <message>
        <source>You are logged out.</source>
        <translation>Sie sind abgemeldet.</translation>
    </message>
    <message>
        <source>Login ok</source>
        <translation>Anmeldung erfolgreich</translation>
    </message>
    <message>
        <source>Your account was created, but the login failed:<byte value="xd"/>
%1</source>
        <translation>Ihr Konto wurde angelegt, aber die Anmeldung ist fehlgeschlagen:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TFrameRadioCat</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation>Kategorie umbenennen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The category could not be renamed.</source>
        <translation>Die Kategorie konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>The category could not be added.</source>
        <translation>Die Kategorie konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The category could not be deleted.</source>
        <translation>Die Kategorie konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
</context>
<context>
    <name>TFrameRadioWizard</name>
    <message>
        <source>For some inspirations, please select some genres representing your favourite music!</source>
        <translation>Für ein paar Anregungen wählen Sie bitte einige Genres, die Ihre Lieblingsmusik ausmachen!</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Please select at least 3 genres.</source>
        <translation>Bitte wählen Sie mindestens 3 Genres.</translation>
    </message>
    <message>
        <source>creating &quot;%1&quot; for you...</source>
        <translation>„%1“ wird für Sie angelegt...</translation>
    </message>
    <message>
        <source>The station directory did not answer, so no stations were found for: %1.
Please check your internet connection and try again.</source>
        <translation>Das Senderverzeichnis hat nicht geantwortet, daher wurden keine Sender gefunden für: %1.
Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>TFrameSearch</name>
    <message>
        <source>enter genre</source>
        <translation>Genre eingeben</translation>
    </message>
    <message>
        <source>Top Genres Worldwide</source>
        <translation>Top-Genres weltweit</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Genres</translation>
    </message>
    <message>
        <source>enter country</source>
        <translation>Land eingeben</translation>
    </message>
    <message>
        <source>All Countries</source>
        <translation>Alle Länder</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>enter language</source>
        <translation>Sprache eingeben</translation>
    </message>
    <message>
        <source>All Languages</source>
        <translation>Alle Sprachen</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>by stations</source>
        <translation>nach Sendern</translation>
    </message>
    <message>
        <source>The station directory did not answer. Open &quot;Genres&quot; again to retry.</source>
        <translation>Das Senderverzeichnis hat nicht geantwortet. Öffnen Sie „Genres“ erneut, um es noch einmal zu versuchen.</translation>
    </message>
</context>
<context>
    <name>TFrameSearchResults</name>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Add to Category</source>
        <translation>Zur Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Sorry, no stations found...</source>
        <translation>Leider keine Sender gefunden...</translation>
    </message>
    <message>
        <source>The station directory did not answer</source>
        <translation>Das Senderverzeichnis hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Select category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>new category</source>
        <translation>neue Kategorie</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Added to “%1”</source>
        <translation>Zu „%1“ hinzugefügt</translation>
    </message>
    <message>
        <source>The category could not be created.</source>
        <translation>Die Kategorie konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>This station is already in your list!</source>
        <translation>Dieser Sender ist schon in Ihrer Liste!</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>Der Sender konnte nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>TFrameSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Präferenzen</translation>
    </message>
    <message>
        <source>Show its top matches first</source>
        <translation>Die besten Treffer daraus zuerst zeigen</translation>
    </message>
    <message>
        <source>Your Country</source>
        <translation>Ihr Land</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Check now and then whether my stations still answer</source>
        <translation>Ab und zu prüfen, ob meine Sender noch antworten</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Zwischenspeicher</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>Zwischenspeicher leeren</translation>
    </message>
    <message>
        <source>The cache has been cleared!</source>
        <translation>Der Zwischenspeicher wurde geleert!</translation>
    </message>
</context>
<context>
    <name>TFrameSlide</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Other Editions</source>
        <translation>Andere Ausgaben</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Version-History</source>
        <translation>Versionsgeschichte</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>DebugLog</source>
        <translation>Debug-Protokoll</translation>
    </message>
    <message>
        <source>XMAS Gift</source>
        <translation>Weihnachtsgeschenk</translation>
    </message>
    <message>
        <source>Hello!<byte value="xd"/>
I&apos;d like to recommend you a fine Radio Player App<byte value="xd"/>
for Windows, Android and soon also iOS!<byte value="xd"/>
You can find %1 for infos and download at %2</source>
        <translation>Hallo!<byte value="xd"/>
Ich möchte dir eine feine Radio-App empfehlen<byte value="xd"/>
für Windows, Android und bald auch iOS!<byte value="xd"/>
Infos und Download zu %1 findest du unter %2</translation>
    </message>
    <message>
        <source>The page could not be opened:
</source>
        <translation>Die Seite konnte nicht geöffnet werden:
</translation>
    </message>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Der folgende Text wurde in die Zwischenablage kopiert:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
</context>
<context>
    <name>TFrameWelcome</name>
    <message>
        <source>with more than %1 stations<byte value="xd"/>
<byte value="xd"/>
from %2 countries<byte value="xd"/>
<byte value="xd"/>
in %3 languages<byte value="xd"/>
<byte value="xd"/>
and over %4 different genres<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>mit mehr als %1 Sendern<byte value="xd"/>
<byte value="xd"/>
aus %2 Ländern<byte value="xd"/>
<byte value="xd"/>
in %3 Sprachen<byte value="xd"/>
<byte value="xd"/>
und über %4 verschiedenen Genres<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>As music lovers we are committed to provide you the best possible Internet Radio Service</source>
        <translation>Als Musikliebhaber wollen wir Ihnen das bestmögliche Internetradio bieten</translation>
    </message>
    <message>
        <source>Proceed to explore!</source>
        <translation>Los geht’s!</translation>
    </message>
    <message>
        <source>By continuing you accept our</source>
        <translation>Mit dem Fortfahren akzeptieren Sie unsere</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Welcome to %1</source>
        <translation>Willkommen bei %1</translation>
    </message>
    <message>
        <source>Please connect to the internet first.</source>
        <translation>Bitte stellen Sie zuerst eine Internetverbindung her.</translation>
    </message>
</context>
<context>
    <name>TLibraryController</name>
    <message>
        <source>New Station</source>
        <translation>Neuer Sender</translation>
    </message>
    <message>
        <source>The library is not open yet.</source>
        <translation>Die Bibliothek ist noch nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>TLibraryView</name>
    <message>
        <source>Search stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Scroll back</source>
        <translation>Zurückblättern</translation>
    </message>
    <message>
        <source>Scroll on</source>
        <translation>Weiterblättern</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Kategorien bearbeiten</translation>
    </message>
    <message>
        <source>Station wizard</source>
        <translation>Sender-Assistent</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>Delete station</source>
        <translation>Sender löschen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>The station list could not be stored; your library is unchanged.</source>
        <translation>Die Senderliste konnte nicht gespeichert werden; Ihre Bibliothek ist unverändert.</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>In Datei exportieren</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Aus Datei importieren</translation>
    </message>
    <message>
        <source>Vyrenta Stationlist (*.sfm);;All Files (*)</source>
        <translation>Vyrenta-Senderliste (*.sfm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Station List</source>
        <translation>Senderliste</translation>
    </message>
    <message>
        <source>enter a name, genre or link</source>
        <translation>Name, Genre oder Link eingeben</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Verschieben nach</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Add Station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TPlayStateAnnouncer</name>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbinde mit %1</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Verbinde erneut mit %1</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Wiedergabe: %1</translation>
    </message>
</context>
<context>
    <name>TRadioNowPlayingView</name>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Der folgende Text wurde in die Zwischenablage kopiert:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TRadioPlayerPanel</name>
    <message>
        <source>Song history</source>
        <translation>Songverlauf</translation>
    </message>
    <message>
        <source>Favourite songs</source>
        <translation>Lieblingssongs</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Search on Spotify</source>
        <translation>Auf Spotify suchen</translation>
    </message>
    <message>
        <source>Search on YouTube</source>
        <translation>Auf YouTube suchen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Record the songs of this station</source>
        <translation>Die Songs dieses Senders aufnehmen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Verbinde erneut...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>In your favourites</source>
        <translation>In Ihren Favoriten</translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation>Zu den Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Aufnahme seit %1</translation>
    </message>
    <message>
        <source>Recording into %1 (click to stop)</source>
        <translation>Aufnahme nach %1 (zum Beenden klicken)</translation>
    </message>
    <message>
        <source>Record the songs of this station into %1</source>
        <translation>Die Songs dieses Senders nach %1 aufnehmen</translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
    <message>
        <source>REC %1</source>
        <translation>REC %1</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinde</translation>
    </message>
    <message>
        <source>Connection failed, please try again later</source>
        <translation>Verbindung fehlgeschlagen, bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>Keine Tonausgabe verfügbar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Back 30 seconds</source>
        <translation>30 Sekunden zurück</translation>
    </message>
    <message>
        <source>Forward 30 seconds</source>
        <translation>30 Sekunden vor</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Kept part of the station</source>
        <translation>Gespeicherter Teil des Senders</translation>
    </message>
</context>
<context>
    <name>TRadioSession</name>
    <message>
        <source>Recording starts once a station plays.</source>
        <translation>Die Aufnahme beginnt, sobald ein Sender spielt.</translation>
    </message>
    <message>
        <source>The renderer stopped by itself.</source>
        <translation>Das Gerät hat die Wiedergabe von sich aus beendet.</translation>
    </message>
    <message>
        <source>The renderer is gone.</source>
        <translation>Das Gerät ist nicht mehr da.</translation>
    </message>
</context>
<context>
    <name>TSleepInhibitor</name>
    <message>
        <source>An alarm is set</source>
        <translation>Ein Wecker ist gestellt</translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Sleep timer: 1 minute left, click to stop</source>
        <translation>Schlummerfunktion: noch 1 Minute, zum Beenden klicken</translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left, click to stop</source>
        <translation>Schlummerfunktion: noch %1 Minuten, zum Beenden klicken</translation>
    </message>
    <message>
        <source>Sleeptimer</source>
        <translation>Schlummerfunktion</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
</context>
<context>
    <name>TSongListFrame</name>
    <message>
        <source>Playlist History</source>
        <translation>Titelverlauf</translation>
    </message>
    <message>
        <source>Favourite Songs</source>
        <translation>Lieblingssongs</translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation>YouTube</translation>
    </message>
    <message>
        <source>Spotify</source>
        <translation>Spotify</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Discogs</source>
        <translation>Discogs</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The song could not be deleted.</source>
        <translation>Der Song konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Clear the list?</source>
        <translation>Liste leeren?</translation>
    </message>
    <message>
        <source>The list could not be cleared.</source>
        <translation>Die Liste konnte nicht geleert werden.</translation>
    </message>
</context>
<context>
    <name>TStartSequence</name>
    <message>
        <source>checking for updates</source>
        <translation>suche nach Updates</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>verbinde...</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Last stations</source>
        <translation>Letzte Sender</translation>
    </message>
    <message>
        <source>Keep playing in the tray</source>
        <translation>Im Infobereich weiterspielen</translation>
    </message>
    <message>
        <source>Song notifications</source>
        <translation>Song-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Fenster zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Schlummerfunktion</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Belohnung</translation>
    </message>
    <message>
        <source>Podcasts</source>
        <translation>Podcasts</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Close %1?</source>
        <translation>%1 schließen?</translation>
    </message>
    <message>
        <source>%1 starts as a new installation (no settings file was found), so the stations and categories it had were cleared.

A copy of them is kept in
%2</source>
        <translation>%1 startet als neue Installation (es wurde keine Einstellungsdatei gefunden), daher wurden die bisherigen Sender und Kategorien geleert.

Eine Kopie davon liegt in
%2</translation>
    </message>
    <message>
        <source>Login failed:<byte value="xd"/>
%1</source>
        <translation>Anmeldung fehlgeschlagen:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1 already started!</source>
        <translation>%1 läuft bereits!</translation>
    </message>
</context>
</TS>
