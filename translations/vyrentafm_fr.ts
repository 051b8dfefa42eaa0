<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Account</name>
    <message>
        <source>the service did not answer in time</source>
        <translation>le service n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>The account service is switched off</source>
        <translation>Le service de compte est désactivé</translation>
    </message>
    <message>
        <source>No account stored</source>
        <translation>Aucun compte enregistré</translation>
    </message>
</context>
<context>
    <name>Alarm</name>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
    <message>
        <source>Alarm: off</source>
        <translation>Réveil : désactivé</translation>
    </message>
    <message>
        <source>Alarm: %1 %2</source>
        <translation>Réveil : %1 %2</translation>
    </message>
</context>
<context>
    <name>Backend</name>
    <message>
        <source>An Update v%1 is available. Download and install?</source>
        <translation>Une mise à jour v%1 est disponible. La télécharger et l’installer ?</translation>
    </message>
</context>
<context>
    <name>HealthScreens</name>
    <message>
        <source>Find a replacement</source>
        <translation>Trouver un remplaçant</translation>
    </message>
</context>
<context>
    <name>NowPlaying</name>
    <message>
        <source>the disk is full.</source>
        <translation>le disque est plein.</translation>
    </message>
    <message>
        <source>User.sdb cannot be written.</source>
        <translation>User.sdb n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The song history could not be saved: %1</source>
        <translation>L’historique des titres n’a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>The song could not be added to the favourites: %1</source>
        <translation>Le titre n’a pas pu être ajouté aux favoris : %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>StationHealth</name>
    <message>
        <source>This station has not answered since %1 (%2 checks in a row).</source>
        <translation>Cette station ne répond plus depuis le %1 (%2 vérifications d’affilée).</translation>
    </message>
</context>
<context>
    <name>StationList</name>
    <message>
        <source>Seems not to be a valid .SFM file!</source>
        <translation>Ce fichier ne semble pas être un fichier .SFM valide !</translation>
    </message>
    <message>
        <source>not a station</source>
        <translation>pas une station</translation>
    </message>
    <message>
        <source>no http or https stream address</source>
        <translation>pas d’adresse de flux http ou https</translation>
    </message>
    <message>
        <source>station %1: %2</source>
        <translation>station %1 : %2</translation>
    </message>
    <message>
        <source>more than %1 stations</source>
        <translation>plus de %1 stations</translation>
    </message>
    <message>
        <source>The station list is too large (more than %1 MB).</source>
        <translation>La liste de stations est trop volumineuse (plus de %1 Mo).</translation>
    </message>
    <message>
        <source>No station of &quot;%1&quot; could be imported (%2).</source>
        <translation>Aucune station de « %1 » n’a pu être importée (%2).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;.</source>
        <translation>%1 stations importées dans « %2 ».</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;; %3 skipped (%4).</source>
        <translation>%1 stations importées dans « %2 » ; %3 ignorées (%4).</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>StreamRecorder</name>
    <message>
        <source>Recording stopped: %1 could not be written (%2). The station keeps playing.</source>
        <translation>Enregistrement arrêté : %1 n’a pas pu être écrit (%2). La station continue de jouer.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>le dossier %1 n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>Recording not started: %1.</source>
        <translation>Enregistrement non démarré : %1.</translation>
    </message>
</context>
<context>
    <name>TAlarmClock</name>
    <message>
        <source>Alarm: snoozed until %1</source>
        <translation>Réveil : en pause jusqu’à %1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
</context>
<context>
    <name>TAlarmNotifier</name>
    <message>
        <source>Alarm sound</source>
        <translation>Sonnerie du réveil</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>Répéter dans 10 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>TCastBar</name>
    <message>
        <source>Casting</source>
        <translation>Diffusion vers un appareil</translation>
    </message>
    <message>
        <source>Play on this computer</source>
        <translation>Écouter sur cet ordinateur</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connexion à %1 ...</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Lecture sur %1</translation>
    </message>
    <message>
        <source>Stopped on %1</source>
        <translation>Arrêté sur %1</translation>
    </message>
    <message>
        <source>%1 stopped playing</source>
        <translation>%1 a arrêté la lecture</translation>
    </message>
    <message>
        <source>%1 stopped playing: %2</source>
        <translation>%1 a arrêté la lecture : %2</translation>
    </message>
</context>
<context>
    <name>TCastMenu</name>
    <message>
        <source>Play on</source>
        <translation>Écouter sur</translation>
    </message>
    <message>
        <source>Remember this choice</source>
        <translation>Retenir ce choix</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
</context>
<context>
    <name>TCastTarget</name>
    <message>
        <source>The renderer is no longer on the network</source>
        <translation>L’appareil n’est plus sur le réseau</translation>
    </message>
    <message>
        <source>The renderer refused the stream (UPnPError %1: %2)</source>
        <translation>L’appareil a refusé le flux (UPnPError %1 : %2)</translation>
    </message>
    <message>
        <source>The renderer did not answer in time</source>
        <translation>L’appareil n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>The renderer cannot be reached</source>
        <translation>L’appareil est injoignable</translation>
    </message>
    <message>
        <source>The renderer could not play the stream</source>
        <translation>L’appareil n’a pas pu lire le flux</translation>
    </message>
</context>
<context>
    <name>TCatEditList</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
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
        <translation>Votre fichier de paramètres
%1
était endommagé (%2).

Il a été conservé sous
%3
et les paramètres repartent de leurs valeurs par défaut. Vos stations et vos catégories sont conservées.</translation>
    </message>
    <message>
        <source>Your settings file
%1
is damaged (%2) and could not be set aside.

This run uses default settings. The file, your stations and your categories are left as they are.</source>
        <translation>Votre fichier de paramètres
%1
est endommagé (%2) et n’a pas pu être mis de côté.

Cette session utilise les paramètres par défaut. Le fichier, vos stations et vos catégories restent tels quels.</translation>
    </message>
    <message>
        <source>Your settings file
%1
exists but cannot be read (%2).

This run uses default settings. The file, your stations and your categories are left as they are; check the file&apos;s permissions and start again.</source>
        <translation>Votre fichier de paramètres
%1
existe mais ne peut pas être lu (%2).

Cette session utilise les paramètres par défaut. Le fichier, vos stations et vos catégories restent tels quels ; vérifiez les droits d’accès du fichier et relancez.</translation>
    </message>
</context>
<context>
    <name>TFrameAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>powered by communitiy driven</source>
        <translation>propulsé par l’annuaire communautaire</translation>
    </message>
    <message>
        <source>For song details, the app uses the Discogs’ API but is not affiliated with, sponsored or endorsed by Discogs. ‘Discogs’ is a trademark of Zink Media, LLC.</source>
        <translation>Pour les détails des chansons, l’application utilise l’API de Discogs, mais n’est ni affiliée à Discogs, ni sponsorisée, ni approuvée par Discogs. « Discogs » est une marque de Zink Media, LLC.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>v%1</source>
        <translation>v%1</translation>
    </message>
    <message>
        <source>Published by %1</source>
        <translation>Publié par %1</translation>
    </message>
    <message>
        <source>Built with
%1</source>
        <translation>Réalisé avec
%1</translation>
    </message>
    <message>
        <source>Your data folder:
%1</source>
        <translation>Votre dossier de données :
%1</translation>
    </message>
</context>
<context>
    <name>TFrameAlarm</name>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <source>Alarm on</source>
        <translation>Réveil activé</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>Heure du réveil</translation>
    </message>
    <message>
        <source>Alarm station</source>
        <translation>Station du réveil</translation>
    </message>
    <message>
        <source>Start volume</source>
        <translation>Volume de départ</translation>
    </message>
    <message>
        <source>Keep awake</source>
        <translation>Rester éveillé</translation>
    </message>
    <message>
        <source>Keep the computer from sleeping while the alarm is set</source>
        <translation>Empêcher la mise en veille tant que le réveil est réglé</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>Répéter dans 10 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop the alarm</source>
        <translation>Arrêter le réveil</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No day chosen: the alarm rings once.</source>
        <translation>Aucun jour choisi : le réveil sonne une fois.</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>Tu</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>We</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Je</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Ve</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>dimanche</translation>
    </message>
    <message>
        <source>Choose a station</source>
        <translation>Choisir une station</translation>
    </message>
    <message>
        <source>Start volume: %1 %</source>
        <translation>Volume de départ : %1 %</translation>
    </message>
    <message>
        <source>Choose a station for the alarm.</source>
        <translation>Choisissez une station pour le réveil.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Veille</translation>
    </message>
</context>
<context>
    <name>TFrameHint</name>
    <message>
        <source>Ho Ho Hooo!</source>
        <translation>Oh oh ohhh !</translation>
    </message>
    <message>
        <source>I have a little Christmas Gift for you. Would you like to have my carefully compiled list of XMAS Stations?</source>
        <translation>J’ai un petit cadeau de Noël pour vous. Voulez-vous ma liste soigneusement composée de stations de Noël ?</translation>
    </message>
    <message>
        <source>No, thanks!</source>
        <translation>Non, merci !</translation>
    </message>
    <message>
        <source>Oh, yes!</source>
        <translation>Oh oui !</translation>
    </message>
</context>
<context>
    <name>TFrameLogin</name>
    <message>
        <source>Not offered by the account service yet</source>
        <translation>Pas encore proposé par le service de compte</translation>
    </message>
    <message>
        <source>Forgot your passwort?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Want to leave?</source>
        <translation>Vous voulez partir ?</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Supprimer le compte</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>S’inscrire</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Please enter your e-mail address and your password.</source>
        <translation>Veuillez saisir votre adresse e-mail et votre mot de passe.</translation>
    </message>
    <message>
        <source>You are logged out.</source>
        <translation>Vous êtes déconnecté.</translation>
    </message>
    <message>
        <source>Login ok</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>Your account was created, but the login failed:<byte value="xd"/>
%1</source>
        <translation>Votre compte a été créé, mais la connexion a échoué :<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TFrameRadioCat</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>Renommer la catégorie</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Supprimer la catégorie</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation>Renommer la catégorie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The category could not be renamed.</source>
        <translation>La catégorie n’a pas pu être renommée.</translation>
    </message>
    <message>
        <source>The category could not be added.</source>
        <translation>La catégorie n’a pas pu être ajoutée.</translation>
    </message>
    <message>
        <source>The category could not be deleted.</source>
        <translation>La catégorie n’a pas pu être supprimée.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Supprimer %1 ?</translation>
    </message>
</context>
<context>
    <name>TFrameRadioWizard</name>
    <message>
        <source>For some inspirations, please select some genres representing your favourite music!</source>
        <translation>Pour vous inspirer, choisissez quelques genres qui représentent votre musique préférée !</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Please select at least 3 genres.</source>
        <translation>Veuillez choisir au moins 3 genres.</translation>
    </message>
    <message>
        <source>creating &quot;%1&quot; for you...</source>
        <translation>création de « %1 » pour vous...</translation>
    </message>
    <message>
        <source>The station directory did not answer, so no stations were found for: %1.
Please check your internet connection and try again.</source>
        <translation>L’annuaire des stations n’a pas répondu, aucune station n’a donc été trouvée pour : %1.
Veuillez vérifier votre connexion Internet et réessayer.</translation>
    </message>
</context>
<context>
    <name>TFrameSearch</name>
    <message>
        <source>enter genre</source>
        <translation>saisir un genre</translation>
    </message>
    <message>
        <source>Top Genres Worldwide</source>
        <translation>Genres les plus écoutés dans le monde</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Genres</translation>
    </message>
    <message>
        <source>enter country</source>
        <translation>saisir un pays</translation>
    </message>
    <message>
        <source>All Countries</source>
        <translation>Tous les pays</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>enter language</source>
        <translation>saisir une langue</translation>
    </message>
    <message>
        <source>All Languages</source>
        <translation>Toutes les langues</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>by stations</source>
        <translation>par stations</translation>
    </message>
    <message>
        <source>The station directory did not answer. Open &quot;Genres&quot; again to retry.</source>
        <translation>L’annuaire des stations n’a pas répondu. Rouvrez « Genres » pour réessayer.</translation>
    </message>
</context>
<context>
    <name>TFrameSearchResults</name>
    <message>
        <source>Search results</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>Add to Category</source>
        <translation>Ajouter à une catégorie</translation>
    </message>
    <message>
        <source>Sorry, no stations found...</source>
        <translation>Désolé, aucune station trouvée...</translation>
    </message>
    <message>
        <source>The station directory did not answer</source>
        <translation>L’annuaire des stations n’a pas répondu</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>Select category</source>
        <translation>Choisir une catégorie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>new category</source>
        <translation>nouvelle catégorie</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Added to “%1”</source>
        <translation>Ajoutée à « %1 »</translation>
    </message>
    <message>
        <source>The category could not be created.</source>
        <translation>La catégorie n’a pas pu être créée.</translation>
    </message>
    <message>
        <source>This station is already in your list!</source>
        <translation>Cette station est déjà dans votre liste !</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>La station n’a pas pu être ajoutée.</translation>
    </message>
</context>
<context>
    <name>TFrameSettings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Show its top matches first</source>
        <translation>Afficher d’abord ses meilleurs résultats</translation>
    </message>
    <message>
        <source>Your Country</source>
        <translation>Votre pays</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Check now and then whether my stations still answer</source>
        <translation>Vérifier de temps en temps si mes stations répondent encore</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>Vider le cache</translation>
    </message>
    <message>
        <source>The cache has been cleared!</source>
        <translation>Le cache a été vidé !</translation>
    </message>
</context>
<context>
    <name>TFrameSlide</name>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Other Editions</source>
        <translation>Autres éditions</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Version-History</source>
        <translation>Historique des versions</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>DebugLog</source>
        <translation>Journal de débogage</translation>
    </message>
    <message>
        <source>XMAS Gift</source>
        <translation>Cadeau de Noël</translation>
    </message>
    <message>
        <source>Hello!<byte value="xd"/>
I&apos;d like to recommend you a fine Radio Player App<byte value="xd"/>
for Windows, Android and soon also iOS!<byte value="xd"/>
You can find %1 for infos and download at %2</source>
        <translation>Bonjour !<byte value="xd"/>
Je te recommande une super application de radio<byte value="xd"/>
pour Windows, Android et bientôt iOS !<byte value="xd"/>
Tu trouveras %1, infos et téléchargement, sur %2</translation>
    </message>
    <message>
        <source>The page could not be opened:
</source>
        <translation>La page n’a pas pu être ouverte :
</translation>
    </message>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Le texte suivant a été copié dans le presse-papiers :<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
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
        <translation>avec plus de %1 stations<byte value="xd"/>
<byte value="xd"/>
de %2 pays<byte value="xd"/>
<byte value="xd"/>
en %3 langues<byte value="xd"/>
<byte value="xd"/>
et plus de %4 genres différents<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>As music lovers we are committed to provide you the best possible Internet Radio Service</source>
        <translation>En amoureux de la musique, nous nous engageons à vous offrir le meilleur service de radio sur Internet</translation>
    </message>
    <message>
        <source>Proceed to explore!</source>
        <translation>Partez à la découverte !</translation>
    </message>
    <message>
        <source>By continuing you accept our</source>
        <translation>En continuant, vous acceptez nos</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Welcome to %1</source>
        <translation>Bienvenue dans %1</translation>
    </message>
    <message>
        <source>Please connect to the internet first.</source>
        <translation>Veuillez d’abord vous connecter à Internet.</translation>
    </message>
</context>
<context>
    <name>TLibraryController</name>
    <message>
        <source>New Station</source>
        <translation>Nouvelle station</translation>
    </message>
    <message>
        <source>The library is not open yet.</source>
        <translation>La bibliothèque n’est pas encore ouverte.</translation>
    </message>
</context>
<context>
    <name>TLibraryView</name>
    <message>
        <source>Search stations</source>
        <translation>Rechercher des stations</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Scroll back</source>
        <translation>Défiler en arrière</translation>
    </message>
    <message>
        <source>Scroll on</source>
        <translation>Défiler en avant</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Modifier les catégories</translation>
    </message>
    <message>
        <source>Station wizard</source>
        <translation>Assistant de stations</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Ajouter une station</translation>
    </message>
    <message>
        <source>Delete station</source>
        <translation>Supprimer la station</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>The station list could not be stored; your library is unchanged.</source>
        <translation>La liste de stations n’a pas pu être enregistrée ; votre bibliothèque est inchangée.</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>Exporter vers un fichier</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Importer depuis un fichier</translation>
    </message>
    <message>
        <source>Vyrenta Stationlist (*.sfm);;All Files (*)</source>
        <translation>Liste de stations Vyrenta (*.sfm);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Station List</source>
        <translation>Liste de stations</translation>
    </message>
    <message>
        <source>enter a name, genre or link</source>
        <translation>saisir un nom, un genre ou un lien</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Déplacer vers</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Add Station</source>
        <translation>Ajouter une station</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Supprimer %1 ?</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
</context>
<context>
    <name>TPlayStateAnnouncer</name>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Reconnexion à %1</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Lecture de %1</translation>
    </message>
</context>
<context>
    <name>TRadioNowPlayingView</name>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Le texte suivant a été copié dans le presse-papiers :<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TRadioPlayerPanel</name>
    <message>
        <source>Song history</source>
        <translation>Historique des titres</translation>
    </message>
    <message>
        <source>Favourite songs</source>
        <translation>Titres favoris</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Search on Spotify</source>
        <translation>Rechercher sur Spotify</translation>
    </message>
    <message>
        <source>Search on YouTube</source>
        <translation>Rechercher sur YouTube</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Record the songs of this station</source>
        <translation>Enregistrer les titres de cette station</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconnexion...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>In your favourites</source>
        <translation>Dans vos favoris</translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Enregistrement depuis %1</translation>
    </message>
    <message>
        <source>Recording into %1 (click to stop)</source>
        <translation>Enregistrement dans %1 (cliquer pour arrêter)</translation>
    </message>
    <message>
        <source>Record the songs of this station into %1</source>
        <translation>Enregistrer les titres de cette station dans %1</translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation>Enregistrement dans %1</translation>
    </message>
    <message>
        <source>REC %1</source>
        <translation>REC %1</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connection failed, please try again later</source>
        <translation>Échec de la connexion, veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>Aucune sortie audio disponible</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Back 30 seconds</source>
        <translation>Reculer de 30 secondes</translation>
    </message>
    <message>
        <source>Forward 30 seconds</source>
        <translation>Avancer de 30 secondes</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Kept part of the station</source>
        <translation>Partie conservée de la station</translation>
    </message>
</context>
<context>
    <name>TRadioSession</name>
    <message>
        <source>Recording starts once a station plays.</source>
        <translation>L’enregistrement commence dès qu’une station est lue.</translation>
    </message>
    <message>
        <source>The renderer stopped by itself.</source>
        <translation>L’appareil a arrêté la lecture de lui-même.</translation>
    </message>
    <message>
        <source>The renderer is gone.</source>
        <translation>L’appareil a disparu.</translation>
    </message>
</context>
<context>
    <name>TSleepInhibitor</name>
    <message>
        <source>An alarm is set</source>
        <translation>Un réveil est réglé</translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Sleep timer: 1 minute left, click to stop</source>
        <translation>Minuterie de sommeil : encore 1 minute, cliquer pour arrêter</translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left, click to stop</source>
        <translation>Minuterie de sommeil : encore %1 minutes, cliquer pour arrêter</translation>
    </message>
    <message>
        <source>Sleeptimer</source>
        <translation>Minuterie de sommeil</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
</context>
<context>
    <name>TSongListFrame</name>
    <message>
        <source>Playlist History</source>
        <translation>Historique des titres</translation>
    </message>
    <message>
        <source>Favourite Songs</source>
        <translation>Titres favoris</translation>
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
        <translation>Partager</translation>
    </message>
    <message>
        <source>Discogs</source>
        <translation>Discogs</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The song could not be deleted.</source>
        <translation>Le titre n’a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Clear the list?</source>
        <translation>Vider la liste ?</translation>
    </message>
    <message>
        <source>The list could not be cleared.</source>
        <translation>La liste n’a pas pu être vidée.</translation>
    </message>
</context>
<context>
    <name>TStartSequence</name>
    <message>
        <source>checking for updates</source>
        <translation>recherche de mises à jour</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>connexion...</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Last stations</source>
        <translation>Dernières stations</translation>
    </message>
    <message>
        <source>Keep playing in the tray</source>
        <translation>Continuer la lecture dans la zone de notification</translation>
    </message>
    <message>
        <source>Song notifications</source>
        <translation>Notifications des titres</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Afficher la fenêtre</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Diffuser</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Minuterie de sommeil</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Récompense</translation>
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
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Close %1?</source>
        <translation>Fermer %1 ?</translation>
    </message>
    <message>
        <source>%1 starts as a new installation (no settings file was found), so the stations and categories it had were cleared.

A copy of them is kept in
%2</source>
        <translation>%1 démarre comme une nouvelle installation (aucun fichier de paramètres trouvé), ses stations et catégories ont donc été effacées.

Une copie est conservée dans
%2</translation>
    </message>
    <message>
        <source>Login failed:<byte value="xd"/>
%1</source>
        <translation>Échec de la connexion :<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1 already started!</source>
        <translation>%1 est déjà lancé !</translation>
    </message>
</context>
</TS>
