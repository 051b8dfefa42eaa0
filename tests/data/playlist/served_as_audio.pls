[playlist]
NumberOfEntries=2
File1=http://stream.example:8000/live.mp3
Title1=Live
Length1=-1
File2=https://backup.example/live
Version=2
