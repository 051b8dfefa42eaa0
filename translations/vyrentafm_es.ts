<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Account</name>
    <message>
        <source>the service did not answer in time</source>
        <translation>el servicio no respondió a tiempo</translation>
    </message>
    <message>
        <source>The account service is switched off</source>
        <translation>El servicio de cuentas está desactivado</translation>
    </message>
    <message>
        <source>No account stored</source>
        <translation>No hay ninguna cuenta guardada</translation>
    </message>
</context>
<context>
    <name>Alarm</name>
    <message>
        <source>Mon</source>
        <translation>lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mié</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jue</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>vie</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sáb</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dom</translation>
    </message>
    <message>
        <source>Alarm: off</source>
        <translation>Alarma: desactivada</translation>
    </message>
    <message>
        <source>Alarm: %1 %2</source>
        <translation>Alarma: %1 %2</translation>
    </message>
</context>
<context>
    <name>Backend</name>
    <message>
        <source>An Update v%1 is available. Download and install?</source>
        <translation>Hay una actualización v%1 disponible. ¿Descargarla e instalarla?</translation>
    </message>
</context>
<context>
    <name>HealthScreens</name>
    <message>
        <source>Find a replacement</source>
        <translation>Buscar un sustituto</translation>
    </message>
</context>
<context>
    <name>NowPlaying</name>
    <message>
        <source>the disk is full.</source>
        <translation>el disco está lleno.</translation>
    </message>
    <message>
        <source>User.sdb cannot be written.</source>
        <translation>no se puede escribir User.sdb.</translation>
    </message>
    <message>
        <source>The song history could not be saved: %1</source>
        <translation>No se pudo guardar el historial de canciones: %1</translation>
    </message>
    <message>
        <source>The song could not be added to the favourites: %1</source>
        <translation>No se pudo añadir la canción a favoritos: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>StationHealth</name>
    <message>
        <source>This station has not answered since %1 (%2 checks in a row).</source>
        <translation>Esta emisora no responde desde el %1 (%2 comprobaciones seguidas).</translation>
    </message>
</context>
<context>
    <name>StationList</name>
    <message>
        <source>Seems not to be a valid .SFM file!</source>
        <translation>¡No parece ser un archivo .SFM válido!</translation>
    </message>
    <message>
        <source>not a station</source>
        <translation>no es una emisora</translation>
    </message>
    <message>
        <source>no http or https stream address</source>
        <translation>sin dirección de transmisión http o https</translation>
    </message>
    <message>
        <source>station %1: %2</source>
        <translation>emisora %1: %2</translation>
    </message>
    <message>
        <source>more than %1 stations</source>
        <translation>más de %1 emisoras</translation>
    </message>
    <message>
        <source>The station list is too large (more than %1 MB).</source>
        <translation>La lista de emisoras es demasiado grande (más de %1 MB).</translation>
    </message>
    <message>
        <source>No station of &quot;%1&quot; could be imported (%2).</source>
        <translation>No se pudo importar ninguna emisora de «%1» (%2).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;.</source>
        <translation>Se importaron %1 emisoras en «%2».</translation>
    </message>
    <message>
        <source>Imported %1 stations into &quot;%2&quot;; %3 skipped (%4).</source>
        <translation>Se importaron %1 emisoras en «%2»; %3 omitidas (%4).</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>StreamRecorder</name>
    <message>
        <source>Recording stopped: %1 could not be written (%2). The station keeps playing.</source>
        <translation>Grabación detenida: no se pudo escribir %1 (%2). La emisora sigue sonando.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>no se puede escribir en la carpeta %1</translation>
    </message>
    <message>
        <source>Recording not started: %1.</source>
        <translation>No se inició la grabación: %1.</translation>
    </message>
</context>
<context>
    <name>TAlarmClock</name>
    <message>
        <source>Alarm: snoozed until %1</source>
        <translation>Alarma: pospuesta hasta las %1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
</context>
<context>
    <name>TAlarmNotifier</name>
    <message>
        <source>Alarm sound</source>
        <translation>Sonido de alarma</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>Posponer 10 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>TCastBar</name>
    <message>
        <source>Casting</source>
        <translation>Transmisión a un dispositivo</translation>
    </message>
    <message>
        <source>Play on this computer</source>
        <translation>Escuchar en este ordenador</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Conectando con %1 ...</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Sonando en %1</translation>
    </message>
    <message>
        <source>Stopped on %1</source>
        <translation>Detenido en %1</translation>
    </message>
    <message>
        <source>%1 stopped playing</source>
        <translation>%1 dejó de sonar</translation>
    </message>
    <message>
        <source>%1 stopped playing: %2</source>
        <translation>%1 dejó de sonar: %2</translation>
    </message>
</context>
<context>
    <name>TCastMenu</name>
    <message>
        <source>Play on</source>
        <translation>Escuchar en</translation>
    </message>
    <message>
        <source>Remember this choice</source>
        <translation>Recordar esta elección</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Este ordenador</translation>
    </message>
</context>
<context>
    <name>TCastTarget</name>
    <message>
        <source>The renderer is no longer on the network</source>
        <translation>El dispositivo ya no está en la red</translation>
    </message>
    <message>
        <source>The renderer refused the stream (UPnPError %1: %2)</source>
        <translation>El dispositivo rechazó la emisión (UPnPError %1: %2)</translation>
    </message>
    <message>
        <source>The renderer did not answer in time</source>
        <translation>El dispositivo no respondió a tiempo</translation>
    </message>
    <message>
        <source>The renderer cannot be reached</source>
        <translation>No se puede contactar con el dispositivo</translation>
    </message>
    <message>
        <source>The renderer could not play the stream</source>
        <translation>El dispositivo no pudo reproducir la emisión</translation>
    </message>
</context>
<context>
    <name>TCatEditList</name>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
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
        <translation>Su archivo de ajustes
%1
estaba dañado (%2).

Se guardó como
%3
y los ajustes vuelven a sus valores predeterminados. Sus emisoras y sus categorías se conservan.</translation>
    </message>
    <message>
        <source>Your settings file
%1
is damaged (%2) and could not be set aside.

This run uses default settings. The file, your stations and your categories are left as they are.</source>
        <translation>Su archivo de ajustes
%1
está dañado (%2) y no se pudo apartar.

Esta sesión usa los ajustes predeterminados. El archivo, sus emisoras y sus categorías se quedan como están.</translation>
    </message>
    <message>
        <source>Your settings file
%1
exists but cannot be read (%2).

This run uses default settings. The file, your stations and your categories are left as they are; check the file&apos;s permissions and start again.</source>
        <translation>Su archivo de ajustes
%1
existe pero no se puede leer (%2).

Esta sesión usa los ajustes predeterminados. El archivo, sus emisoras y sus categorías se quedan como están; compruebe los permisos del archivo y vuelva a iniciar.</translation>
    </message>
</context>
<context>
    <name>TFrameAbout</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>powered by communitiy driven</source>
        <translation>impulsado por el directorio comunitario</translation>
    </message>
    <message>
        <source>For song details, the app uses the Discogs’ API but is not affiliated with, sponsored or endorsed by Discogs. ‘Discogs’ is a trademark of Zink Media, LLC.</source>
        <translation>Para los detalles de las canciones, la aplicación usa la API de Discogs, pero no está afiliada, patrocinada ni respaldada por Discogs. «Discogs» es una marca de Zink Media, LLC.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>v%1</source>
        <translation>v%1</translation>
    </message>
    <message>
        <source>Published by %1</source>
        <translation>Publicado por %1</translation>
    </message>
    <message>
        <source>Built with
%1</source>
        <translation>Creado con
%1</translation>
    </message>
    <message>
        <source>Your data folder:
%1</source>
        <translation>Su carpeta de datos:
%1</translation>
    </message>
</context>
<context>
    <name>TFrameAlarm</name>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Alarm on</source>
        <translation>Alarma activada</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>Hora de la alarma</translation>
    </message>
    <message>
        <source>Alarm station</source>
        <translation>Emisora de la alarma</translation>
    </message>
    <message>
        <source>Start volume</source>
        <translation>Volumen inicial</translation>
    </message>
    <message>
        <source>Keep awake</source>
        <translation>Mantener activo</translation>
    </message>
    <message>
        <source>Keep the computer from sleeping while the alarm is set</source>
        <translation>Evitar que el equipo se suspenda mientras la alarma esté puesta</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>Posponer 10 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop the alarm</source>
        <translation>Detener la alarma</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No day chosen: the alarm rings once.</source>
        <translation>Ningún día elegido: la alarma suena una vez.</translation>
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
        <translation>Mi</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Ju</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Vi</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sá</translation>
    </message>
    <message>
        <source>Su</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>domingo</translation>
    </message>
    <message>
        <source>Choose a station</source>
        <translation>Elegir una emisora</translation>
    </message>
    <message>
        <source>Start volume: %1 %</source>
        <translation>Volumen inicial: %1 %</translation>
    </message>
    <message>
        <source>Choose a station for the alarm.</source>
        <translation>Elige una emisora para la alarma.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Suspensión</translation>
    </message>
</context>
<context>
    <name>TFrameHint</name>
    <message>
        <source>Ho Ho Hooo!</source>
        <translation>¡Jo jo jooo!</translation>
    </message>
    <message>
        <source>I have a little Christmas Gift for you. Would you like to have my carefully compiled list of XMAS Stations?</source>
        <translation>Tengo un pequeño regalo de Navidad para usted. ¿Quiere mi lista de emisoras navideñas cuidadosamente seleccionada?</translation>
    </message>
    <message>
        <source>No, thanks!</source>
        <translation>¡No, gracias!</translation>
    </message>
    <message>
        <source>Oh, yes!</source>
        <translation>¡Oh, sí!</translation>
    </message>
</context>
<context>
    <name>TFrameLogin</name>
    <message>
        <source>Not offered by the account service yet</source>
        <translation>El servicio de cuentas aún no lo ofrece</translation>
    </message>
    <message>
        <source>Forgot your passwort?</source>
        <translation>¿Olvidó su contraseña?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Want to leave?</source>
        <translation>¿Quiere irse?</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Eliminar la cuenta</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere, por favor...</translation>
    </message>
    <message>
        <source>Please enter your e-mail address and your password.</source>
        <translation>Introduzca su correo electrónico y su contraseña.</translation>
    </message>
    <message>
        <source>You are logged out.</source>
        <translation>Ha cerrado la sesión.</translation>
    </message>
    <message>
        <source>Login ok</source>
        <translation>Sesión iniciada</translation>
    </message>
    <message>
        <source>Your account was created, but the login failed:<byte value="xd"/>
%1</source>
        <translation>Su cuenta se ha creado, pero no se pudo iniciar sesión:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TFrameRadioCat</name>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>Cambiar el nombre de la categoría</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Eliminar la categoría</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation>Cambiar el nombre de la categoría</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The category could not be renamed.</source>
        <translation>No se pudo cambiar el nombre de la categoría.</translation>
    </message>
    <message>
        <source>The category could not be added.</source>
        <translation>No se pudo añadir la categoría.</translation>
    </message>
    <message>
        <source>The category could not be deleted.</source>
        <translation>No se pudo eliminar la categoría.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>¿Eliminar %1?</translation>
    </message>
</context>
<context>
    <name>TFrameRadioWizard</name>
    <message>
        <source>For some inspirations, please select some genres representing your favourite music!</source>
        <translation>Para inspirarle, elija algunos géneros que representen su música favorita.</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Please select at least 3 genres.</source>
        <translation>Elija al menos 3 géneros.</translation>
    </message>
    <message>
        <source>creating &quot;%1&quot; for you...</source>
        <translation>creando «%1» para usted...</translation>
    </message>
    <message>
        <source>The station directory did not answer, so no stations were found for: %1.
Please check your internet connection and try again.</source>
        <translation>El directorio de emisoras no respondió, así que no se encontraron emisoras para: %1.
Compruebe su conexión a Internet e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>TFrameSearch</name>
    <message>
        <source>enter genre</source>
        <translation>escriba un género</translation>
    </message>
    <message>
        <source>Top Genres Worldwide</source>
        <translation>Géneros más populares del mundo</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Géneros</translation>
    </message>
    <message>
        <source>enter country</source>
        <translation>escriba un país</translation>
    </message>
    <message>
        <source>All Countries</source>
        <translation>Todos los países</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Países</translation>
    </message>
    <message>
        <source>enter language</source>
        <translation>escriba un idioma</translation>
    </message>
    <message>
        <source>All Languages</source>
        <translation>Todos los idiomas</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>by stations</source>
        <translation>por emisoras</translation>
    </message>
    <message>
        <source>The station directory did not answer. Open &quot;Genres&quot; again to retry.</source>
        <translation>El directorio de emisoras no respondió. Vuelva a abrir «Géneros» para reintentarlo.</translation>
    </message>
</context>
<context>
    <name>TFrameSearchResults</name>
    <message>
        <source>Search results</source>
        <translation>Resultados de la búsqueda</translation>
    </message>
    <message>
        <source>Add to Category</source>
        <translation>Añadir a una categoría</translation>
    </message>
    <message>
        <source>Sorry, no stations found...</source>
        <translation>Lo sentimos, no se encontraron emisoras...</translation>
    </message>
    <message>
        <source>The station directory did not answer</source>
        <translation>El directorio de emisoras no respondió</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Resultados de la búsqueda</translation>
    </message>
    <message>
        <source>Select category</source>
        <translation>Elija una categoría</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>new category</source>
        <translation>nueva categoría</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Added to “%1”</source>
        <translation>Añadida a «%1»</translation>
    </message>
    <message>
        <source>The category could not be created.</source>
        <translation>No se pudo crear la categoría.</translation>
    </message>
    <message>
        <source>This station is already in your list!</source>
        <translation>¡Esta emisora ya está en su lista!</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>No se pudo añadir la emisora.</translation>
    </message>
</context>
<context>
    <name>TFrameSettings</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Show its top matches first</source>
        <translation>Mostrar primero sus mejores resultados</translation>
    </message>
    <message>
        <source>Your Country</source>
        <translation>Su país</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Check now and then whether my stations still answer</source>
        <translation>Comprobar a veces si mis emisoras aún responden</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Caché</translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation>Vaciar la caché</translation>
    </message>
    <message>
        <source>The cache has been cleared!</source>
        <translation>¡Se ha vaciado la caché!</translation>
    </message>
</context>
<context>
    <name>TFrameSlide</name>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Other Editions</source>
        <translation>Otras ediciones</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Version-History</source>
        <translation>Historial de versiones</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>DebugLog</source>
        <translation>Registro de depuración</translation>
    </message>
    <message>
        <source>XMAS Gift</source>
        <translation>Regalo de Navidad</translation>
    </message>
    <message>
        <source>Hello!<byte value="xd"/>
I&apos;d like to recommend you a fine Radio Player App<byte value="xd"/>
for Windows, Android and soon also iOS!<byte value="xd"/>
You can find %1 for infos and download at %2</source>
        <translation>¡Hola!<byte value="xd"/>
Te recomiendo una buena aplicación de radio<byte value="xd"/>
para Windows, Android y pronto también iOS.<byte value="xd"/>
Encontrarás %1, información y descarga, en %2</translation>
    </message>
    <message>
        <source>The page could not be opened:
</source>
        <translation>No se pudo abrir la página:
</translation>
    </message>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>El siguiente texto se ha copiado al portapapeles:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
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
        <translation>con más de %1 emisoras<byte value="xd"/>
<byte value="xd"/>
de %2 países<byte value="xd"/>
<byte value="xd"/>
en %3 idiomas<byte value="xd"/>
<byte value="xd"/>
y más de %4 géneros distintos<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>As music lovers we are committed to provide you the best possible Internet Radio Service</source>
        <translation>Como amantes de la música, nos comprometemos a ofrecerle el mejor servicio de radio por Internet</translation>
    </message>
    <message>
        <source>Proceed to explore!</source>
        <translation>¡A explorar!</translation>
    </message>
    <message>
        <source>By continuing you accept our</source>
        <translation>Al continuar, acepta nuestras</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Welcome to %1</source>
        <translation>Bienvenido a %1</translation>
    </message>
    <message>
        <source>Please connect to the internet first.</source>
        <translation>Conéctese primero a Internet.</translation>
    </message>
</context>
<context>
    <name>TLibraryController</name>
    <message>
        <source>New Station</source>
        <translation>Nueva emisora</translation>
    </message>
    <message>
        <source>The library is not open yet.</source>
        <translation>La biblioteca aún no está abierta.</translation>
    </message>
</context>
<context>
    <name>TLibraryView</name>
    <message>
        <source>Search stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Scroll back</source>
        <translation>Desplazar atrás</translation>
    </message>
    <message>
        <source>Scroll on</source>
        <translation>Desplazar adelante</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Editar categorías</translation>
    </message>
    <message>
        <source>Station wizard</source>
        <translation>Asistente de emisoras</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Emisoras</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Añadir emisora</translation>
    </message>
    <message>
        <source>Delete station</source>
        <translation>Eliminar emisora</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>The station list could not be stored; your library is unchanged.</source>
        <translation>No se pudo guardar la lista de emisoras; su biblioteca no ha cambiado.</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>Exportar a un archivo</translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation>Importar desde un archivo</translation>
    </message>
    <message>
        <source>Vyrenta Stationlist (*.sfm);;All Files (*)</source>
        <translation>Lista de emisoras de Vyrenta (*.sfm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Station List</source>
        <translation>Lista de emisoras</translation>
    </message>
    <message>
        <source>enter a name, genre or link</source>
        <translation>escriba un nombre, género o enlace</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Mover a</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Add Station</source>
        <translation>Añadir emisora</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>¿Eliminar %1?</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>TPlayStateAnnouncer</name>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Conectando con %1</translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation>Reconectando con %1</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Reproduciendo %1</translation>
    </message>
</context>
<context>
    <name>TRadioNowPlayingView</name>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>El siguiente texto se ha copiado al portapapeles:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TRadioPlayerPanel</name>
    <message>
        <source>Song history</source>
        <translation>Historial de canciones</translation>
    </message>
    <message>
        <source>Favourite songs</source>
        <translation>Canciones favoritas</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Search on Spotify</source>
        <translation>Buscar en Spotify</translation>
    </message>
    <message>
        <source>Search on YouTube</source>
        <translation>Buscar en YouTube</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Record the songs of this station</source>
        <translation>Grabar las canciones de esta emisora</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Reconectando...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>In your favourites</source>
        <translation>En sus favoritos</translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation>Grabando desde hace %1</translation>
    </message>
    <message>
        <source>Recording into %1 (click to stop)</source>
        <translation>Grabando en %1 (haga clic para detener)</translation>
    </message>
    <message>
        <source>Record the songs of this station into %1</source>
        <translation>Grabar las canciones de esta emisora en %1</translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation>Grabando en %1</translation>
    </message>
    <message>
        <source>REC %1</source>
        <translation>REC %1</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connection failed, please try again later</source>
        <translation>La conexión falló, inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>No hay salida de sonido disponible</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Back 30 seconds</source>
        <translation>Retroceder 30 segundos</translation>
    </message>
    <message>
        <source>Forward 30 seconds</source>
        <translation>Avanzar 30 segundos</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>Kept part of the station</source>
        <translation>Parte guardada de la emisora</translation>
    </message>
</context>
<context>
    <name>TRadioSession</name>
    <message>
        <source>Recording starts once a station plays.</source>
        <translation>La grabación empieza en cuanto suena una emisora.</translation>
    </message>
    <message>
        <source>The renderer stopped by itself.</source>
        <translation>El dispositivo dejó de sonar por sí solo.</translation>
    </message>
    <message>
        <source>The renderer is gone.</source>
        <translation>El dispositivo ya no está.</translation>
    </message>
</context>
<context>
    <name>TSleepInhibitor</name>
    <message>
        <source>An alarm is set</source>
        <translation>Hay una alarma puesta</translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Sleep timer: 1 minute left, click to stop</source>
        <translation>Temporizador: queda 1 minuto, haga clic para detenerlo</translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left, click to stop</source>
        <translation>Temporizador: quedan %1 minutos, haga clic para detenerlo</translation>
    </message>
    <message>
        <source>Sleeptimer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
</context>
<context>
    <name>TSongListFrame</name>
    <message>
        <source>Playlist History</source>
        <translation>Historial de títulos</translation>
    </message>
    <message>
        <source>Favourite Songs</source>
        <translation>Canciones favoritas</translation>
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
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Discogs</source>
        <translation>Discogs</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The song could not be deleted.</source>
        <translation>No se pudo eliminar la canción.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Clear the list?</source>
        <translation>¿Vaciar la lista?</translation>
    </message>
    <message>
        <source>The list could not be cleared.</source>
        <translation>No se pudo vaciar la lista.</translation>
    </message>
</context>
<context>
    <name>TStartSequence</name>
    <message>
        <source>checking for updates</source>
        <translation>buscando actualizaciones</translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation>conectando...</translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Last stations</source>
        <translation>Últimas emisoras</translation>
    </message>
    <message>
        <source>Keep playing in the tray</source>
        <translation>Seguir sonando en la bandeja</translation>
    </message>
    <message>
        <source>Song notifications</source>
        <translation>Avisos de canciones</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Mostrar la ventana</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Reward</source>
        <translation>Recompensa</translation>
    </message>
    <message>
        <source>Podcasts</source>
        <translation>Pódcasts</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Close %1?</source>
        <translation>¿Cerrar %1?</translation>
    </message>
    <message>
        <source>%1 starts as a new installation (no settings file was found), so the stations and categories it had were cleared.

A copy of them is kept in
%2</source>
        <translation>%1 se inicia como una instalación nueva (no se encontró ningún archivo de ajustes), así que se borraron sus emisoras y categorías.

Se guarda una copia en
%2</translation>
    </message>
    <message>
        <source>Login failed:<byte value="xd"/>
%1</source>
        <translation>No se pudo iniciar sesión:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>%1 already started!</source>
        <translation>¡%1 ya está en marcha!</translation>
    </message>
</context>
</TS>
