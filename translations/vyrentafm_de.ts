<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>HealthScreens</name>
    <message>
        <source>Find a replacement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCatEditList</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>powered by communitiy driven</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For song details, the app uses the Discogs’ API but is not affiliated with, sponsored or endorsed by Discogs. ‘Discogs’ is a trademark of Zink Media, LLC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Published by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built with
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your data folder:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameHint</name>
    <message>
        <source>Ho Ho Hooo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I have a little Christmas Gift for you. Would you like to have my carefully compiled list of XMAS Stations?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, thanks!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oh, yes!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameLogin</name>
    <message>
        <source>Not offered by the account service yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot your passwort?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your e-mail address and your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are logged out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account was created, but the login failed:<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameRadioCat</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category could not be renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category could not be added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameRadioWizard</name>
    <message>
        <source>For some inspirations, please select some genres representing your favourite music!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select at least 3 genres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>creating &quot;%1&quot; for you...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station directory did not answer, so no stations were found for: %1.
Please check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameSearch</name>
    <message>
        <source>enter genre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Genres Worldwide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Countries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Countries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station directory did not answer. Open &quot;Genres&quot; again to retry.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameSearchResults</name>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, no stations found...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station directory did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This station is already in your list!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StationID %1 not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show its top matches first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check now and then whether my stations still answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cache has been cleared!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrameSlide</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Editions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version-History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DebugLog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMAS Gift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hello!<byte value="xd"/>
I&apos;d like to recommend you a fine Radio Player App<byte value="xd"/>
for Windows, Android and soon also iOS!<byte value="xd"/>
You can find %1 for infos and download at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be opened:
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As music lovers we are committed to provide you the best possible Internet Radio Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proceed to explore!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By continuing you accept our</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect to the internet first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLibraryController</name>
    <message>
        <source>New Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The library is not open yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLibraryView</name>
    <message>
        <source>Search stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station list could not be stored; your library is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vyrenta Stationlist (*.sfm);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter a name, genre or link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPlayStateAnnouncer</name>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRadioNowPlayingView</name>
    <message>
        <source>The following text has been copied to clipboard:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRadioPlayerPanel</name>
    <message>
        <source>Song history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourite songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search on Spotify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search on YouTube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record the songs of this station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording into %1 (click to stop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record the songs of this station into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REC %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection failed, please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Sleep timer: 1 minute left, click to stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left, click to stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleeptimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSongListFrame</name>
    <message>
        <source>Playlist History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favourite Songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spotify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list could not be cleared.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStartSequence</name>
    <message>
        <source>checking for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connecting...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTrayIcon</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep playing in the tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Song notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUserDbModule</name>
    <message>
        <source>the account service is not available in this version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podcasts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 starts as a new installation (no settings file was found), so the stations and categories it had were cleared.

A copy of them is kept in
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed:<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
