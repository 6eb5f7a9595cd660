<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
  <context>
    <name>CleaningWindow</name>
    <message>
      <source>Deleting...</source>
      <translation>Suppression...</translation>
    </message>
    <message>
      <source>Ashvale is now processing operations you have specified, please wait...</source>
      <translation>Ashvale exécute les opérations demandées, veuillez patienter...</translation>
    </message>
    <message>
      <source>Start...</source>
      <translation>Démarrage...</translation>
    </message>
    <message>
      <source>Stages done</source>
      <translation>Étapes effectuées</translation>
    </message>
    <message>
      <source>Note please view the log file for more information.</source>
      <translation>Remarque : le journal donne plus de détails.</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>&amp;Fermer</translation>
    </message>
    <message>
      <source>&amp;Undo Last Erase</source>
      <translation>&amp;Annuler la dernière suppression</translation>
    </message>
    <message>
      <source>Put back from the %1: %2 files.</source>
      <translation>Remis depuis la %1 : %2 fichiers.</translation>
    </message>
    <message>
      <source>Declined.</source>
      <translation>Refusé.</translation>
    </message>
    <message>
      <source>Done, but %1 files stayed where they were.</source>
      <translation>Terminé, mais %1 fichiers sont restés en place.</translation>
    </message>
    <message>
      <source>Completely.</source>
      <translation>Entièrement.</translation>
    </message>
  </context>
  <context>
    <name>DisksPage</name>
    <message>
      <source>Resize the chart and the folder statistics</source>
      <translation>Redimensionner le graphique et les statistiques des dossiers</translation>
    </message>
    <message>
      <source>Drives</source>
      <translation>Lecteurs</translation>
    </message>
    <message>
      <source>Disk space</source>
      <translation>Espace disque</translation>
    </message>
    <message>
      <source>Free Size:</source>
      <translation>Libre :</translation>
    </message>
    <message>
      <source>Total Size:</source>
      <translation>Total :</translation>
    </message>
    <message>
      <source>Drive</source>
      <translation>Lecteur</translation>
    </message>
    <message>
      <source>&amp;Refresh All</source>
      <translation>&amp;Tout actualiser</translation>
    </message>
    <message>
      <source>Detai&amp;ls...</source>
      <translation>Déta&amp;ils...</translation>
    </message>
    <message>
      <source>F&amp;older...</source>
      <translation>D&amp;ossier...</translation>
    </message>
    <message>
      <source>Count the folders inside a folder you choose</source>
      <translation>Compter les dossiers d’un dossier choisi</translation>
    </message>
    <message>
      <source>Folder statistics</source>
      <translation>Statistiques des dossiers</translation>
    </message>
    <message>
      <source>Folder Statistics</source>
      <translation>Statistiques des dossiers</translation>
    </message>
    <message>
      <source>&amp;Open folder</source>
      <translation>&amp;Ouvrir le dossier</translation>
    </message>
    <message>
      <source>&amp;Properties</source>
      <translation>&amp;Propriétés</translation>
    </message>
    <message>
      <source>S&amp;ort</source>
      <translation>&amp;Trier</translation>
    </message>
    <message>
      <source>By &amp;Name</source>
      <translation>Par &amp;nom</translation>
    </message>
    <message>
      <source>By Sub-f&amp;olders number</source>
      <translation>Par nombre de &amp;sous-dossiers</translation>
    </message>
    <message>
      <source>By &amp;Files number</source>
      <translation>Par nombre de &amp;fichiers</translation>
    </message>
    <message>
      <source>By &amp;Size</source>
      <translation>Par &amp;taille</translation>
    </message>
    <message>
      <source>None</source>
      <translation>Aucun</translation>
    </message>
    <message>
      <source>No figures for this drive</source>
      <translation>Aucun chiffre pour ce lecteur</translation>
    </message>
    <message>
      <source>Used</source>
      <translation>Utilisé</translation>
    </message>
    <message>
      <source>Free</source>
      <translation>Libre</translation>
    </message>
    <message>
      <source>Used %1 %, %2; free %3 %, %4</source>
      <translation>Utilisé %1 %, %2 ; libre %3 %, %4</translation>
    </message>
    <message>
      <source>&amp;Stop</source>
      <translation>&amp;Arrêter</translation>
    </message>
    <message>
      <source>Could not open the folder: %1</source>
      <translation>Impossible d’ouvrir le dossier : %1</translation>
    </message>
  </context>
  <context>
    <name>ErasedFilesDialog</name>
    <message>
      <source>Files Erased %1</source>
      <translation>Fichiers supprimés le %1</translation>
    </message>
    <message numerus="yes">
      <source>%n files, where they were:</source>
      <translation>
        <numerusform>%n fichier, à son emplacement d’origine :</numerusform>
        <numerusform>%n fichiers, à leur emplacement d’origine :</numerusform>
      </translation>
    </message>
    <message>
      <source>Erased files</source>
      <translation>Fichiers supprimés</translation>
    </message>
  </context>
  <context>
    <name>ExplorerPage</name>
    <message>
      <source>Folders to search</source>
      <translation>Dossiers à examiner</translation>
    </message>
    <message>
      <source>Please choose one or more disks/folders to search for junk files:</source>
      <translation>Choisissez un ou plusieurs disques/dossiers où chercher les fichiers inutiles :</translation>
    </message>
    <message>
      <source>&amp;Refresh</source>
      <translation>&amp;Actualiser</translation>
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
      <translation>&amp;Aide</translation>
    </message>
    <message>
      <source>Could not open the manual: %1</source>
      <translation>Impossible d’ouvrir le manuel : %1</translation>
    </message>
    <message>
      <source>Could not open the home page: %1</source>
      <translation>Impossible d’ouvrir la page d’accueil : %1</translation>
    </message>
  </context>
  <context>
    <name>JunkTypeDialog</name>
    <message>
      <source>New Junk Type</source>
      <translation>Nouveau type de fichier inutile</translation>
    </message>
    <message>
      <source>Type( e.g. *.tmp):</source>
      <translation>Type (p. ex. *.tmp) :</translation>
    </message>
    <message>
      <source>Description:</source>
      <translation>Description :</translation>
    </message>
    <message>
      <source>My new junk file type</source>
      <translation>Mon nouveau type de fichier inutile</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>&amp;Cancel</source>
      <translation>&amp;Annuler</translation>
    </message>
  </context>
  <context>
    <name>JunkTypes</name>
    <message>
      <source>Temporary file</source>
      <translation>Fichier temporaire</translation>
    </message>
    <message>
      <source>Temporary backup file</source>
      <translation>Fichier de sauvegarde temporaire</translation>
    </message>
    <message>
      <source>Disk check fragment file</source>
      <translation>Fragment de vérification de disque</translation>
    </message>
    <message>
      <source>Help system temporary file</source>
      <translation>Fichier temporaire du système d’aide</translation>
    </message>
    <message>
      <source>Old backup file</source>
      <translation>Ancien fichier de sauvegarde</translation>
    </message>
    <message>
      <source>Backup file of Microsoft products</source>
      <translation>Fichier de sauvegarde de produits Microsoft</translation>
    </message>
    <message>
      <source>Description file for downloaded software</source>
      <translation>Fichier de description de logiciel téléchargé</translation>
    </message>
    <message>
      <source>Memory dump file(Win2000/XP)</source>
      <translation>Fichier de vidage mémoire (Win2000/XP)</translation>
    </message>
    <message>
      <source>MS Word backup file</source>
      <translation>Fichier de sauvegarde MS Word</translation>
    </message>
    <message>
      <source>MS Excel backup file</source>
      <translation>Fichier de sauvegarde MS Excel</translation>
    </message>
    <message>
      <source>Corel Draw backup file</source>
      <translation>Fichier de sauvegarde Corel Draw</translation>
    </message>
    <message>
      <source>Error backup file</source>
      <translation>Fichier de sauvegarde d’erreur</translation>
    </message>
    <message>
      <source>Temporary installation file</source>
      <translation>Fichier d’installation temporaire</translation>
    </message>
    <message>
      <source>Microsoft temporary installation file</source>
      <translation>Fichier d’installation temporaire Microsoft</translation>
    </message>
    <message>
      <source>Newsgroup temporary stored file</source>
      <translation>Fichier de forum temporairement stocké</translation>
    </message>
    <message>
      <source>Editor backup file</source>
      <translation>Fichier de sauvegarde d’éditeur</translation>
    </message>
    <message>
      <source>Backup file</source>
      <translation>Fichier de sauvegarde</translation>
    </message>
    <message>
      <source>Editor swap file (editor closed)</source>
      <translation>Fichier d’échange d’éditeur (éditeur fermé)</translation>
    </message>
    <message>
      <source>Core dump</source>
      <translation>Image mémoire (core dump)</translation>
    </message>
  </context>
  <context>
    <name>JunkTypesPage</name>
    <message>
      <source>Junk file types:</source>
      <translation>Types de fichiers inutiles :</translation>
    </message>
    <message>
      <source>Junk file types</source>
      <translation>Types de fichiers inutiles</translation>
    </message>
    <message>
      <source>A&amp;dd...</source>
      <translation>A&amp;jouter...</translation>
    </message>
    <message>
      <source>&amp;Remove</source>
      <translation>&amp;Retirer</translation>
    </message>
    <message>
      <source>&amp;Modify...</source>
      <translation>&amp;Modifier...</translation>
    </message>
    <message>
      <source>Defa&amp;ult</source>
      <translation>Par &amp;défaut</translation>
    </message>
    <message>
      <source>File type must not be empty!</source>
      <translation>Le type de fichier ne doit pas être vide !</translation>
    </message>
    <message>
      <source>Type must not be empty!</source>
      <translation>Le type ne doit pas être vide !</translation>
    </message>
    <message>
      <source>The type "%1" cannot be used: a pattern matches file names, not paths.</source>
      <translation>Le type « %1 » est impossible : un motif s’applique aux noms de fichiers, pas aux chemins.</translation>
    </message>
    <message>
      <source>The type "%1" will cause the software to search ALL files under a folder or disk, are you sure?</source>
      <translation>Avec le type « %1 », le logiciel cherchera TOUS les fichiers d’un dossier ou d’un disque. Êtes-vous sûr ?</translation>
    </message>
    <message>
      <source>The type "%1" Already exists.</source>
      <translation>Le type « %1 » existe déjà.</translation>
    </message>
    <message>
      <source>The type "%1" Already existed.</source>
      <translation>Le type « %1 » existait déjà.</translation>
    </message>
    <message>
      <source>Modify Junk Type</source>
      <translation>Modifier le type de fichier inutile</translation>
    </message>
    <message>
      <source>Remove the junk type "%1"?</source>
      <translation>Retirer le type de fichier inutile « %1 » ?</translation>
    </message>
  </context>
  <context>
    <name>LogPage</name>
    <message>
      <source>Activity log</source>
      <translation>Journal d’activité</translation>
    </message>
    <message>
      <source>&amp;Clear Log</source>
      <translation>&amp;Vider le journal</translation>
    </message>
    <message>
      <source>Open &amp;Log file</source>
      <translation>Ouvrir le fichier &amp;journal</translation>
    </message>
    <message>
      <source>&amp;Undo Last Erase</source>
      <translation>&amp;Annuler la dernière suppression</translation>
    </message>
    <message>
      <source>Could not open the log file: %1</source>
      <translation>Impossible d’ouvrir le fichier journal : %1</translation>
    </message>
  </context>
  <context>
    <name>MainWindow</name>
    <message>
      <source>Resize the tabs and the results</source>
      <translation>Redimensionner les onglets et les résultats</translation>
    </message>
    <message>
      <source>Status</source>
      <translation>État</translation>
    </message>
    <message>
      <source>Your changes cannot be saved: %1 cannot be written.</source>
      <translation>Vos modifications ne peuvent pas être enregistrées : impossible d’écrire %1.</translation>
    </message>
    <message>
      <source>Temporary folder</source>
      <translation>Dossier temporaire</translation>
    </message>
    <message>
      <source>&amp;Open folder</source>
      <translation>&amp;Ouvrir le dossier</translation>
    </message>
    <message>
      <source>&amp;Properties</source>
      <translation>&amp;Propriétés</translation>
    </message>
    <message>
      <source>S&amp;ort</source>
      <translation>&amp;Trier</translation>
    </message>
    <message>
      <source>By &amp;Name</source>
      <translation>Par &amp;nom</translation>
    </message>
    <message>
      <source>By &amp;Size</source>
      <translation>Par &amp;taille</translation>
    </message>
    <message>
      <source>N&amp;one</source>
      <translation>&amp;Aucun</translation>
    </message>
    <message>
      <source>Unable to write to %1</source>
      <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
      <source>&amp;Scan</source>
      <translation>&amp;Analyser</translation>
    </message>
    <message>
      <source>&amp;Stop</source>
      <translation>&amp;Arrêter</translation>
    </message>
    <message>
      <source>Ashvale is now going to search for zero-byte files.

Caution: Not all zero-byte files are junk files, some of these files may be used by the system or other programs, if you can not ensure, please don't search zero-byte files.

Do you want to search zero-byte files?</source>
      <translation>Ashvale va maintenant chercher les fichiers de zéro octet.

Attention : tous les fichiers vides ne sont pas inutiles ; le système ou d’autres programmes peuvent en avoir besoin. Si vous n’en êtes pas sûr, ne cherchez pas les fichiers de zéro octet.

Chercher les fichiers de zéro octet ?</translation>
    </message>
    <message>
      <source>Junk files found</source>
      <translation>Fichiers inutiles trouvés</translation>
    </message>
    <message>
      <source>&amp;Erase</source>
      <translation>&amp;Supprimer</translation>
    </message>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>Ne &amp;rien sélectionner</translation>
    </message>
    <message>
      <source>E&amp;xit</source>
      <translation>&amp;Quitter</translation>
    </message>
    <message>
      <source>Progress</source>
      <translation>Progression</translation>
    </message>
    <message>
      <source>Ready.</source>
      <translation>Prêt.</translation>
    </message>
    <message>
      <source>Disks Explorer</source>
      <translation>Disques</translation>
    </message>
    <message>
      <source>Junk Types</source>
      <translation>Types inutiles</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>Options</translation>
    </message>
    <message>
      <source>Disks Information</source>
      <translation>Infos disques</translation>
    </message>
    <message>
      <source>Tools</source>
      <translation>Outils</translation>
    </message>
    <message>
      <source>Log</source>
      <translation>Journal</translation>
    </message>
    <message>
      <source>Help</source>
      <translation>Aide</translation>
    </message>
    <message>
      <source>Could not show the file in its folder: %1</source>
      <translation>Impossible de montrer le fichier dans son dossier : %1</translation>
    </message>
  </context>
  <context>
    <name>OptionsPage</name>
    <message>
      <source>Clean site data (local storage, IndexedDB).</source>
      <translation>Nettoyer les données de sites (stockage local, IndexedDB).</translation>
    </message>
    <message>
      <source>Includes read-only files.</source>
      <translation>Inclure les fichiers en lecture seule.</translation>
    </message>
    <message>
      <source>Includes hidden files.</source>
      <translation>Inclure les fichiers cachés.</translation>
    </message>
    <message>
      <source>Includes system files.</source>
      <translation>Inclure les fichiers système.</translation>
    </message>
    <message>
      <source>Search system temporary folder.</source>
      <translation>Examiner le dossier temporaire du système.</translation>
    </message>
    <message>
      <source>Search invalid shortcut links.</source>
      <translation>Chercher les raccourcis invalides.</translation>
    </message>
    <message>
      <source>Search zero-byte files.</source>
      <translation>Chercher les fichiers de zéro octet.</translation>
    </message>
    <message>
      <source>Search unused files.</source>
      <translation>Chercher les fichiers inutilisés.</translation>
    </message>
    <message>
      <source>Search stale thumbnails.</source>
      <translation>Chercher les miniatures périmées.</translation>
    </message>
    <message>
      <source>Clean the %1 after deleting.</source>
      <translation>Vider la %1 après la suppression.</translation>
    </message>
    <message>
      <source>Remove empty folders automatically after deleting.</source>
      <translation>Retirer automatiquement les dossiers vides après la suppression.</translation>
    </message>
    <message>
      <source>Clean browser cache.</source>
      <translation>Vider le cache du navigateur.</translation>
    </message>
    <message>
      <source>Clean cookies.</source>
      <translation>Supprimer les cookies.</translation>
    </message>
    <message>
      <source>Clean browser history.</source>
      <translation>Effacer l’historique du navigateur.</translation>
    </message>
    <message>
      <source>Clean browser typed URLs.</source>
      <translation>Effacer les adresses saisies.</translation>
    </message>
    <message>
      <source>Clean recent files.</source>
      <translation>Effacer les fichiers récents.</translation>
    </message>
    <message>
      <source>Clean run history.</source>
      <translation>Effacer l’historique des commandes.</translation>
    </message>
    <message>
      <source>Scan options</source>
      <translation>Options d’analyse</translation>
    </message>
    <message>
      <source>Delete options</source>
      <translation>Options de suppression</translation>
    </message>
    <message>
      <source>Scan Options</source>
      <translation>Analyse</translation>
    </message>
    <message>
      <source>Delete Options</source>
      <translation>Suppression</translation>
    </message>
    <message>
      <source>Excluded files</source>
      <translation>Fichiers exclus</translation>
    </message>
    <message>
      <source>Excluded folders</source>
      <translation>Dossiers exclus</translation>
    </message>
    <message>
      <source>Defa&amp;ult</source>
      <translation>Par &amp;défaut</translation>
    </message>
    <message>
      <source>(not on this system: it keeps no thumbnail file per picture)</source>
      <translation>(pas sur ce système : il ne garde pas de fichier de vignette par image)</translation>
    </message>
    <message>
      <source>Never searched: version-control folders (.git, .hg, .svn, .bzr). Excluded unless you remove them: the %1, your keys (%2) and browser profiles.</source>
      <translation>Jamais examinés : les dossiers de gestion de versions (.git, .hg, .svn, .bzr). Exclus tant que vous ne les retirez pas : la %1, vos clés (%2) et les profils de navigateur.</translation>
    </message>
    <message>
      <source>A&amp;dd...</source>
      <translation>A&amp;jouter...</translation>
    </message>
    <message>
      <source>&amp;Remove</source>
      <translation>&amp;Retirer</translation>
    </message>
    <message>
      <source>Exclude File</source>
      <translation>Exclure un fichier</translation>
    </message>
    <message>
      <source>Input a file name (no path info. please):</source>
      <translation>Nom de fichier (sans chemin, s’il vous plaît) :</translation>
    </message>
    <message>
      <source>The specified file name has already in the list.</source>
      <translation>Ce nom de fichier est déjà dans la liste.</translation>
    </message>
    <message>
      <source>Exclude Folder</source>
      <translation>Exclure un dossier</translation>
    </message>
    <message>
      <source>The specified folder has already in the list.</source>
      <translation>Ce dossier est déjà dans la liste.</translation>
    </message>
    <message>
      <source>Search caches.</source>
      <translation>Rechercher les caches.</translation>
    </message>
  </context>
  <context>
    <name>RestoreStatus</name>
    <message>
      <source>restored</source>
      <translation>restauré</translation>
    </message>
    <message>
      <source>no longer in the %1</source>
      <translation>n’est plus dans la %1</translation>
    </message>
    <message>
      <source>the %1 holds another file under that name now</source>
      <translation>la %1 contient maintenant un autre fichier sous ce nom</translation>
    </message>
    <message>
      <source>its volume is not mounted</source>
      <translation>son volume n’est pas monté</translation>
    </message>
    <message>
      <source>the record names a folder that is not a %1</source>
      <translation>l’enregistrement désigne un dossier qui n’est pas une %1</translation>
    </message>
    <message>
      <source>the %1 records another original place for it</source>
      <translation>la %1 indique un autre emplacement d’origine</translation>
    </message>
    <message>
      <source>the recorded original place is not a plain absolute path</source>
      <translation>l’emplacement d’origine enregistré n’est pas un chemin absolu simple</translation>
    </message>
    <message>
      <source>something stands at the original place again</source>
      <translation>quelque chose occupe de nouveau l’emplacement d’origine</translation>
    </message>
    <message>
      <source>a folder on the original path is a link</source>
      <translation>un dossier du chemin d’origine est un lien</translation>
    </message>
    <message>
      <source>permission denied</source>
      <translation>permission refusée</translation>
    </message>
    <message>
      <source>the move back failed</source>
      <translation>le retour a échoué</translation>
    </message>
    <message>
      <source>was not moved</source>
      <translation>n’a pas été déplacé</translation>
    </message>
  </context>
  <context>
    <name>RestoreWindow</name>
    <message numerus="yes">
      <source>%1 and %n more</source>
      <translation>
        <numerusform>%1 et %n autre</numerusform>
        <numerusform>%1 et %n autres</numerusform>
      </translation>
    </message>
    <message>
      <source>... and %1 more</source>
      <translation>... et %1 autres</translation>
    </message>
    <message>
      <source>Restore Erased Files</source>
      <translation>Restaurer les fichiers supprimés</translation>
    </message>
    <message>
      <source>Every erase moves the files to the %1. Pick an erase to put its files back where they were; a file whose place is taken again stays in the %1.</source>
      <translation>Chaque suppression déplace les fichiers dans la %1. Choisissez une suppression pour remettre ses fichiers à leur place ; un fichier dont la place est de nouveau prise reste dans la %1.</translation>
    </message>
    <message>
      <source>Recorded erases</source>
      <translation>Suppressions enregistrées</translation>
    </message>
    <message>
      <source>Erased</source>
      <translation>Supprimé le</translation>
    </message>
    <message>
      <source>Files</source>
      <translation>Fichiers</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Taille</translation>
    </message>
    <message>
      <source>State</source>
      <translation>État</translation>
    </message>
    <message>
      <source>Folders</source>
      <translation>Dossiers</translation>
    </message>
    <message>
      <source>Show &amp;Files...</source>
      <translation>Voir les &amp;fichiers...</translation>
    </message>
    <message>
      <source>&amp;Restore</source>
      <translation>&amp;Restaurer</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>&amp;Fermer</translation>
    </message>
    <message>
      <source>emptied</source>
      <translation>vidée</translation>
    </message>
    <message>
      <source>in the %1</source>
      <translation>dans la %1</translation>
    </message>
    <message>
      <source>The %1 was emptied after this erase: its files are gone for good.</source>
      <translation>La %1 a été vidée après cette suppression : ses fichiers ont définitivement disparu.</translation>
    </message>
    <message>
      <source>No erase is recorded that could be put back.</source>
      <translation>Aucune suppression enregistrée ne peut être restaurée.</translation>
    </message>
    <message>
      <source>Putting files back from the %1...</source>
      <translation>Restauration des fichiers depuis la %1...</translation>
    </message>
    <message>
      <source>The %1 was emptied after this erase: its files are gone for good and cannot be put back.</source>
      <translation>La %1 a été vidée après cette suppression : ses fichiers ont définitivement disparu et ne peuvent pas être restaurés.</translation>
    </message>
    <message>
      <source>The undo journal cannot be used: %1</source>
      <translation>Le journal d’annulation est inutilisable : %1</translation>
    </message>
    <message>
      <source>
... and %1 more</source>
      <translation>
... et %1 autres</translation>
    </message>
    <message>
      <source>%1 of %2 files stayed in the %3:</source>
      <translation>%1 fichiers sur %2 sont restés dans la %3 :</translation>
    </message>
    <message>
      <source>Put %1 files back from the %2.</source>
      <translation>%1 fichiers restaurés depuis la %2.</translation>
    </message>
    <message>
      <source>Another run restored or changed this erase meanwhile: nothing was done.</source>
      <translation>Une autre exécution a entre-temps restauré ou modifié cette suppression : rien n’a été fait.</translation>
    </message>
    <message>
      <source>The undo journal could not be brought up to date: %1</source>
      <translation>Le journal d’annulation n’a pas pu être mis à jour : %1</translation>
    </message>
    <message>
      <source>gone for good: the %1 was emptied</source>
      <translation>perdu pour de bon : la %1 a été vidée</translation>
    </message>
    <message>
      <source>%1 of %2 files did not come back:</source>
      <translation>%1 fichiers sur %2 ne sont pas revenus :</translation>
    </message>
  </context>
  <context>
    <name>TCleaningRun</name>
    <message>
      <source>Clearing site data...</source>
      <translation>Effacement des données de sites...</translation>
    </message>
    <message>
      <source>Cleared site data.</source>
      <translation>Données de sites effacées.</translation>
    </message>
    <message>
      <source>Clearing browser cache...this may take a few minutes.</source>
      <translation>Vidage du cache du navigateur... cela peut prendre quelques minutes.</translation>
    </message>
    <message>
      <source>Cleared browser cache.</source>
      <translation>Cache du navigateur vidé.</translation>
    </message>
    <message>
      <source>Clearing browser cookies...</source>
      <translation>Suppression des cookies...</translation>
    </message>
    <message>
      <source>Cleared browser cookies.</source>
      <translation>Cookies supprimés.</translation>
    </message>
    <message>
      <source>Clearing browser history...</source>
      <translation>Effacement de l’historique du navigateur...</translation>
    </message>
    <message>
      <source>Cleared browser history.</source>
      <translation>Historique du navigateur effacé.</translation>
    </message>
    <message>
      <source>Clearing browser typed URLs...</source>
      <translation>Effacement des adresses saisies...</translation>
    </message>
    <message>
      <source>Cleared browser typed URLs.</source>
      <translation>Adresses saisies effacées.</translation>
    </message>
    <message>
      <source>Clearing recent files...</source>
      <translation>Effacement des fichiers récents...</translation>
    </message>
    <message>
      <source>Cleared recent files.</source>
      <translation>Fichiers récents effacés.</translation>
    </message>
    <message>
      <source>Clearing run history...</source>
      <translation>Effacement de l’historique des commandes...</translation>
    </message>
    <message>
      <source>Cleared run history.</source>
      <translation>Historique des commandes effacé.</translation>
    </message>
    <message>
      <source>Building files list to be deleted...Please wait.</source>
      <translation>Préparation de la liste des fichiers à supprimer... Veuillez patienter.</translation>
    </message>
    <message>
      <source>Removing empty folders...</source>
      <translation>Retrait des dossiers vides...</translation>
    </message>
    <message>
      <source>Clearing %1...</source>
      <translation>Vidage de la %1...</translation>
    </message>
    <message>
      <source>Removed empty folders: %1 folders removed.</source>
      <translation>Dossiers vides retirés : %1 dossiers.</translation>
    </message>
    <message>
      <source>Would move %1 files (%2) to the %3.</source>
      <translation>Déplacerait %1 fichiers (%2) dans la %3.</translation>
    </message>
    <message>
      <source>Would remove the folders the erase leaves empty.</source>
      <translation>Retirerait les dossiers que la suppression laisse vides.</translation>
    </message>
    <message>
      <source>Would empty the %1.</source>
      <translation>Viderait la %1.</translation>
    </message>
    <message>
      <source>Would empty the %1: %2 items now, and the files moved.</source>
      <translation>Viderait la %1 : %2 éléments maintenant, et les fichiers déplacés.</translation>
    </message>
    <message>
      <source>Would clear %1.</source>
      <translation>Effacerait %1.</translation>
    </message>
    <message>
      <source>No file is ticked: nothing was moved to the %1.</source>
      <translation>Aucun fichier coché : rien n’a été déplacé dans la %1.</translation>
    </message>
    <message>
      <source>The erase cannot be recorded for undo (%1): the %2 ticked files stay where they are.</source>
      <translation>La suppression ne peut pas être enregistrée pour l’annulation (%1) : les %2 fichiers cochés restent en place.</translation>
    </message>
    <message>
      <source>Declined: the %1 ticked files stay where they are.</source>
      <translation>Refusé : les %1 fichiers cochés restent en place.</translation>
    </message>
    <message>
      <source>Moved %1 files (%2) to the %3.</source>
      <translation>%1 fichiers (%2) déplacés dans la %3.</translation>
    </message>
    <message>
      <source> %1 stayed in place.</source>
      <translation> %1 sont restés en place.</translation>
    </message>
    <message>
      <source> %1 already gone.</source>
      <translation> %1 avaient déjà disparu.</translation>
    </message>
    <message>
      <source>Kept %1: declined.</source>
      <translation>%1 conservés : refusé.</translation>
    </message>
    <message>
      <source>cannot read %1</source>
      <translation>impossible de lire %1</translation>
    </message>
    <message>
      <source>close %1 first</source>
      <translation>fermez d’abord %1</translation>
    </message>
    <message>
      <source>Kept %1: %2.</source>
      <translation>%1 conservés : %2.</translation>
    </message>
    <message>
      <source> The erase stopped: %1.</source>
      <translation> La suppression s’est arrêtée : %1.</translation>
    </message>
  </context>
  <context>
    <name>TDialogShellUi</name>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
  </context>
  <context>
    <name>TDiskInfo</name>
    <message>
      <source>Total Size: %1</source>
      <translation>Total : %1</translation>
    </message>
    <message>
      <source>Free Size: %1</source>
      <translation>Libre : %1</translation>
    </message>
    <message>
      <source>All Disks</source>
      <translation>Tous les disques</translation>
    </message>
  </context>
  <context>
    <name>TFolderRowModel</name>
    <message>
      <source>Folder</source>
      <translation>Dossier</translation>
    </message>
    <message>
      <source>Sub-folders</source>
      <translation>Sous-dossiers</translation>
    </message>
    <message>
      <source>Files</source>
      <translation>Fichiers</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Taille</translation>
    </message>
  </context>
  <context>
    <name>TJunkTypeModel</name>
    <message>
      <source>Type</source>
      <translation>Type</translation>
    </message>
    <message>
      <source>Description</source>
      <translation>Description</translation>
    </message>
  </context>
  <context>
    <name>TEngine</name>
    <message>
      <source>The erase cannot be recorded for undo: erase anyway?</source>
      <translation>La suppression ne peut pas être enregistrée pour l’annulation. Supprimer quand même ?</translation>
    </message>
    <message>
      <source>Emptying the %1 was declined.</source>
      <translation>Le vidage de la %1 a été refusé.</translation>
    </message>
    <message>
      <source>The %1 was already empty.</source>
      <translation>La %1 était déjà vide.</translation>
    </message>
    <message>
      <source>The %1 was emptied, but %2 items stayed (a mount point inside, or no permission).</source>
      <translation>La %1 a été vidée, mais %2 éléments sont restés (un point de montage à l’intérieur, ou pas de permission).</translation>
    </message>
    <message>
      <source>Cleared %1.</source>
      <translation>%1 vidée.</translation>
    </message>
    <message>
      <source>home folder</source>
      <translation>dossier personnel</translation>
    </message>
    <message>
      <source>Cleared %1: %2.</source>
      <translation>%1 vidée : %2.</translation>
    </message>
  </context>
  <context>
    <name>TPropertiesDialog</name>
    <message>
      <source>File</source>
      <translation>Fichier</translation>
    </message>
    <message>
      <source>Folder</source>
      <translation>Dossier</translation>
    </message>
    <message>
      <source>Symbolic link</source>
      <translation>Lien symbolique</translation>
    </message>
    <message>
      <source>Special file</source>
      <translation>Fichier spécial</translation>
    </message>
    <message>
      <source>Unknown</source>
      <translation>Inconnu</translation>
    </message>
    <message>
      <source>Properties</source>
      <translation>Propriétés</translation>
    </message>
    <message>
      <source>Location:</source>
      <translation>Emplacement :</translation>
    </message>
    <message>
      <source>The file no longer exists.</source>
      <translation>Le fichier n’existe plus.</translation>
    </message>
    <message>
      <source>Type:</source>
      <translation>Type :</translation>
    </message>
    <message>
      <source>Size:</source>
      <translation>Taille :</translation>
    </message>
    <message>
      <source> (%1 bytes)</source>
      <translation> (%1 octets)</translation>
    </message>
    <message>
      <source>Modified:</source>
      <translation>Modifié :</translation>
    </message>
    <message>
      <source>Accessed:</source>
      <translation>Consulté :</translation>
    </message>
    <message>
      <source>Created:</source>
      <translation>Créé :</translation>
    </message>
    <message>
      <source>Permissions:</source>
      <translation>Permissions :</translation>
    </message>
  </context>
  <context>
    <name>TResultModel</name>
    <message>
      <source>Name</source>
      <translation>Nom</translation>
    </message>
    <message>
      <source>Folder</source>
      <translation>Dossier</translation>
    </message>
    <message>
      <source>%1 (%2)</source>
      <translation>%1 (%2)</translation>
    </message>
    <message>
      <source>File Path</source>
      <translation>Chemin du fichier</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Taille</translation>
    </message>
    <message>
      <source>Last Modified</source>
      <translation>Dernière modification</translation>
    </message>
    <message>
      <source>Why</source>
      <translation>Pourquoi</translation>
    </message>
    <message>
      <source>%1, in use by %2</source>
      <translation>%1, utilisé par %2</translation>
    </message>
  </context>
  <context>
    <name>TRunQuestions</name>
    <message>
      <source>%1 and then permanently delete everything in the %2? This cannot be undone.</source>
      <translation>%1 puis supprimer définitivement tout le contenu de la %2 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete the 1 item in the %2? This cannot be undone.</source>
      <translation>%1 puis supprimer définitivement l’unique élément de la %2 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete all %3 items in the %2? This cannot be undone.</source>
      <translation>%1 puis supprimer définitivement les %3 éléments de la %2 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>%1 and then permanently delete all %3 items in the %2 (%4 of them from before)? This cannot be undone.</source>
      <translation>%1 puis supprimer définitivement les %3 éléments de la %2 (dont %4 d’avant) ? Cette action est irréversible.</translation>
    </message>
  </context>
  <context>
    <name>TScanSink</name>
    <message>
      <source>Ready.</source>
      <translation>Prêt.</translation>
    </message>
    <message>
      <source>Building folder structs in memory...</source>
      <translation>Construction de l’arborescence en mémoire...</translation>
    </message>
    <message>
      <source>Searching Temp Folder...</source>
      <translation>Examen du dossier temporaire...</translation>
    </message>
    <message>
      <source>Searching stale thumbnails...</source>
      <translation>Recherche des miniatures périmées...</translation>
    </message>
    <message>
      <source>Searching invalid shortcut...</source>
      <translation>Recherche des raccourcis invalides...</translation>
    </message>
    <message>
      <source>Searching Zero Byte files...</source>
      <translation>Recherche des fichiers de zéro octet...</translation>
    </message>
    <message>
      <source>Searching Unused files...</source>
      <translation>Recherche des fichiers inutilisés...</translation>
    </message>
    <message>
      <source>Searching for disk %1...</source>
      <translation>Examen du disque %1...</translation>
    </message>
    <message>
      <source>Last Search: %1</source>
      <translation>Analyse : %1</translation>
    </message>
    <message>
      <source>A moment...</source>
      <translation>Un instant...</translation>
    </message>
    <message>
      <source>Please wait...</source>
      <translation>Veuillez patienter...</translation>
    </message>
    <message>
      <source>%1 files, %2</source>
      <translation>%1 fichiers, %2</translation>
    </message>
    <message>
      <source>Searching caches...</source>
      <translation>Recherche des caches...</translation>
    </message>
  </context>
  <context>
    <name>TTickCommands</name>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>Ne &amp;rien sélectionner</translation>
    </message>
    <message>
      <source>Select all a&amp;bove </source>
      <translation>Tout sélectionner au-&amp;dessus</translation>
    </message>
    <message>
      <source>Select all be&amp;low</source>
      <translation>Tout sélectionner en-dess&amp;ous</translation>
    </message>
    <message>
      <source>Deselect all above</source>
      <translation>Tout désélectionner au-dessus</translation>
    </message>
    <message>
      <source>Deselect all below</source>
      <translation>Tout désélectionner en-dessous</translation>
    </message>
    <message>
      <source>&amp;Inverse selection</source>
      <translation>&amp;Inverser la sélection</translation>
    </message>
  </context>
  <context>
    <name>TTools</name>
    <message>
      <source>Site Data</source>
      <translation>Données de sites</translation>
    </message>
    <message>
      <source>Site</source>
      <translation>Site</translation>
    </message>
    <message>
      <source>%1 and %2</source>
      <translation>%1 et %2</translation>
    </message>
    <message>
      <source>%1 %2</source>
      <translation>%1 %2</translation>
    </message>
    <message>
      <source>%1 %2 from %3</source>
      <translation>%1 %2 de %3</translation>
    </message>
    <message>
      <source>Delete %1? This cannot be undone.</source>
      <translation>Supprimer %1 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>Form History</source>
      <translation>Historique des formulaires</translation>
    </message>
    <message>
      <source>Value</source>
      <translation>Valeur</translation>
    </message>
    <message>
      <source>Field</source>
      <translation>Champ</translation>
    </message>
    <message>
      <source>Last Used</source>
      <translation>Dernière utilisation</translation>
    </message>
    <message>
      <source>Browser History</source>
      <translation>Historique du navigateur</translation>
    </message>
    <message>
      <source>URL</source>
      <translation>Adresse</translation>
    </message>
    <message>
      <source>Title</source>
      <translation>Titre</translation>
    </message>
    <message>
      <source>Profile</source>
      <translation>Profil</translation>
    </message>
    <message>
      <source>Last Visited</source>
      <translation>Dernière visite</translation>
    </message>
    <message>
      <source>Browser Typed URLs</source>
      <translation>Adresses saisies</translation>
    </message>
    <message>
      <source>Run History</source>
      <translation>Historique des commandes</translation>
    </message>
    <message>
      <source>Path Name</source>
      <translation>Chemin</translation>
    </message>
    <message>
      <source>Recent Files</source>
      <translation>Fichiers récents</translation>
    </message>
    <message>
      <source>File Name</source>
      <translation>Nom du fichier</translation>
    </message>
    <message>
      <source>Sessions</source>
      <translation>Sessions</translation>
    </message>
    <message>
      <source>Page</source>
      <translation>Page</translation>
    </message>
    <message>
      <source>File</source>
      <translation>Fichier</translation>
    </message>
    <message>
      <source>Browser Cookies</source>
      <translation>Cookies du navigateur</translation>
    </message>
    <message>
      <source>Browser Cache</source>
      <translation>Cache du navigateur</translation>
    </message>
    <message>
      <source>Cookies</source>
      <translation>Cookies</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Taille</translation>
    </message>
  </context>
  <context>
    <name>TUndoJournal</name>
    <message>
      <source>Waiting for another erase or restore to finish with the undo journal...</source>
      <translation>En attente qu’une autre suppression ou restauration libère le journal d’annulation...</translation>
    </message>
    <message>
      <source>Put %1 files back from the %2?</source>
      <translation>Restaurer %1 fichiers depuis la %2 ?</translation>
    </message>
  </context>
  <context>
    <name>ToolsPage</name>
    <message>
      <source>Additional &amp;Tool</source>
      <translation>Ou&amp;til supplémentaire</translation>
    </message>
    <message>
      <source>You can use the powerful "Additional Tool" to view and manage the browser history, cookies, cache and typed URLs, the recent files and the run history. The tool allows you to clear all items or delete one or more items.</source>
      <translation>L’« Outil supplémentaire » montre l’historique, les cookies, le cache et les adresses saisies du navigateur, les fichiers récents et l’historique des commandes : tout effacer ou en supprimer une partie.</translation>
    </message>
    <message>
      <source>&amp;Restore Erased Files</source>
      <translation>&amp;Restaurer les fichiers supprimés</translation>
    </message>
    <message>
      <source>Put the files of a recent erase back from the %1.</source>
      <translation>Remettre les fichiers d’une suppression récente depuis la %1.</translation>
    </message>
    <message>
      <source>Ex&amp;port Settings</source>
      <translation>E&amp;xporter les réglages</translation>
    </message>
    <message>
      <source>You can export all current settings of the software by clicking the "Export Settings" button: settings such as the junk file types and the options will all be exported and saved to a text file.</source>
      <translation>Enregistre tous les réglages (types de fichiers inutiles, options et le reste) dans un fichier texte.</translation>
    </message>
    <message>
      <source>&amp;Import Settings</source>
      <translation>&amp;Importer les réglages</translation>
    </message>
    <message>
      <source>If you have an exported text file that contains the settings of the software, you can import all the settings in the text file by clicking the "Import Settings" button.</source>
      <translation>Reprend tous les réglages d’un fichier texte exporté.</translation>
    </message>
    <message>
      <source>&amp;Clean automatically every week</source>
      <translation>&amp;Nettoyer chaque semaine</translation>
    </message>
    <message>
      <source>Runs the cleaning of these settings once a week, as Erase does, without asking; every erase can be put back.</source>
      <translation>Lance une fois par semaine le nettoyage de ces réglages, comme « Supprimer », sans demander ; chaque suppression peut être restaurée.</translation>
    </message>
    <message>
      <source>Not available: %1.</source>
      <translation>Indisponible : %1.</translation>
    </message>
    <message>
      <source>The weekly cleaning could not be switched on: %1</source>
      <translation>Le nettoyage hebdomadaire n’a pas pu être activé : %1</translation>
    </message>
    <message>
      <source>The weekly cleaning is switched on from your next login, but could not be started now: %1</source>
      <translation>Le nettoyage hebdomadaire est activé à partir de votre prochaine connexion, mais n’a pas pu être démarré maintenant : %1</translation>
    </message>
    <message>
      <source>The weekly cleaning is switched off, but its timer could not be stopped now: %1</source>
      <translation>Le nettoyage hebdomadaire est désactivé, mais son minuteur n’a pas pu être arrêté maintenant : %1</translation>
    </message>
    <message>
      <source>The weekly cleaning could not be switched off: %1</source>
      <translation>Le nettoyage hebdomadaire n’a pas pu être désactivé : %1</translation>
    </message>
    <message>
      <source>Text file (*.txt)</source>
      <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
      <source>Any file (*)</source>
      <translation>Tout fichier (*)</translation>
    </message>
    <message>
      <source>Export Settings</source>
      <translation>Exporter les réglages</translation>
    </message>
    <message>
      <source>Unable to write to %1</source>
      <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
      <source>Settings exported to %1.</source>
      <translation>Réglages exportés dans %1.</translation>
    </message>
    <message>
      <source>Import Settings</source>
      <translation>Importer les réglages</translation>
    </message>
    <message>
      <source>Can't analyse the file, is it an exported file?</source>
      <translation>Impossible d’analyser le fichier. Est-ce un fichier exporté ?</translation>
    </message>
    <message>
      <source>Settings imported from %1.</source>
      <translation>Réglages importés depuis %1.</translation>
    </message>
  </context>
  <context>
    <name>TraceNouns</name>
    <message>
      <source>site data entries</source>
      <translation>entrées de données de sites</translation>
    </message>
    <message>
      <source>site data entry</source>
      <translation>entrée de données de sites</translation>
    </message>
    <message>
      <source>form entries</source>
      <translation>entrées de formulaire</translation>
    </message>
    <message>
      <source>form entry</source>
      <translation>entrée de formulaire</translation>
    </message>
    <message>
      <source>history entries</source>
      <translation>entrées d’historique</translation>
    </message>
    <message>
      <source>history entry</source>
      <translation>entrée d’historique</translation>
    </message>
    <message>
      <source>typed addresses</source>
      <translation>adresses saisies</translation>
    </message>
    <message>
      <source>run history entries</source>
      <translation>entrées de l’historique des commandes</translation>
    </message>
    <message>
      <source>typed address</source>
      <translation>adresse saisie</translation>
    </message>
    <message>
      <source>run history entry</source>
      <translation>entrée de l’historique des commandes</translation>
    </message>
    <message>
      <source>recent-files entries</source>
      <translation>entrées des fichiers récents</translation>
    </message>
    <message>
      <source>recent-files entry</source>
      <translation>entrée des fichiers récents</translation>
    </message>
    <message>
      <source>saved tabs</source>
      <translation>onglets enregistrés</translation>
    </message>
    <message>
      <source>saved tab</source>
      <translation>onglet enregistré</translation>
    </message>
    <message>
      <source>cookies</source>
      <translation>cookies</translation>
    </message>
    <message>
      <source>cache entries</source>
      <translation>entrées du cache</translation>
    </message>
    <message>
      <source>cookie</source>
      <translation>cookie</translation>
    </message>
    <message>
      <source>cache entry</source>
      <translation>entrée du cache</translation>
    </message>
  </context>
  <context>
    <name>TracesWindow</name>
    <message>
      <source>Additional Tool (Cookies &amp; History Manager)</source>
      <translation>Outil supplémentaire (cookies et historique)</translation>
    </message>
    <message>
      <source>Trace category</source>
      <translation>Catégorie de traces</translation>
    </message>
    <message>
      <source>Please choose what you want to view and manage from the combo box left.</source>
      <translation>Choisissez à gauche ce que vous voulez voir et gérer.</translation>
    </message>
    <message>
      <source>Traces</source>
      <translation>Traces</translation>
    </message>
    <message>
      <source>Select &amp;All</source>
      <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
      <source>Select &amp;None</source>
      <translation>Ne &amp;rien sélectionner</translation>
    </message>
    <message>
      <source>&amp;Delete</source>
      <translation>&amp;Supprimer</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <translation>&amp;Fermer</translation>
    </message>
    <message>
      <source>Progress</source>
      <translation>Progression</translation>
    </message>
    <message>
      <source>&amp;Clear</source>
      <translation>&amp;Effacer</translation>
    </message>
    <message>
      <source>Some traces were left in place. Close %1 and try again.</source>
      <translation>Certaines traces sont restées. Fermez %1 et réessayez.</translation>
    </message>
    <message>
      <source>Cannot read %1.</source>
      <translation>Impossible de lire %1.</translation>
    </message>
    <message>
      <source>Nothing was cleared. Clear the other profiles?</source>
      <translation>Rien n’a été effacé. Effacer les autres profils ?</translation>
    </message>
    <message>
      <source>Nothing was cleared. Clear what can be read?</source>
      <translation>Rien n’a été effacé. Effacer ce qui peut être lu ?</translation>
    </message>
    <message>
      <source>Nothing was cleared: %1.</source>
      <translation>Rien n’a été effacé : %1.</translation>
    </message>
  </context>
  <context>
    <name>TrashBatch</name>
    <message>
      <source>1 ticked file cannot be moved: it stays where it is.</source>
      <translation>1 fichier coché ne peut pas être déplacé : il reste où il est.</translation>
    </message>
    <message>
      <source>%1 ticked files cannot be moved: they stay where they are.</source>
      <translation>%1 fichiers cochés ne peuvent pas être déplacés : ils restent où ils sont.</translation>
    </message>
    <message>
      <source>Move %1 files to the %2?</source>
      <translation>Déplacer %1 fichiers dans la %2 ?</translation>
    </message>
    <message>
      <source>Move "%1" to the %2?</source>
      <translation>Déplacer « %1 » dans la %2 ?</translation>
    </message>
    <message>
      <source>Permanently delete all items in the %1? This cannot be undone.</source>
      <translation>Supprimer définitivement tous les éléments de la %1 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>Permanently delete the 1 item in the %1? This cannot be undone.</source>
      <translation>Supprimer définitivement l’unique élément de la %1 ? Cette action est irréversible.</translation>
    </message>
    <message>
      <source>Permanently delete all %1 items in the %2? This cannot be undone.</source>
      <translation>Supprimer définitivement les %1 éléments de la %2 ? Cette action est irréversible.</translation>
    </message>
  </context>
  <context>
    <name>TrashName</name>
    <message>
      <source>Trash</source>
      <translation>Corbeille</translation>
    </message>
    <message>
      <source>Recycle Bin</source>
      <translation>Corbeille</translation>
    </message>
  </context>
  <context>
    <name>UnusedDaysDialog</name>
    <message>
      <source>Search Unused files</source>
      <translation>Chercher les fichiers inutilisés</translation>
    </message>
    <message>
      <source>Ashvale is now going to search for unused files.</source>
      <translation>Ashvale va maintenant chercher les fichiers inutilisés.</translation>
    </message>
    <message>
      <source>Days unused</source>
      <translation>Jours sans utilisation</translation>
    </message>
    <message>
      <source>Search for files that unused within</source>
      <translation>Inutilisés depuis</translation>
    </message>
    <message>
      <source>Days.</source>
      <translation>jours.</translation>
    </message>
    <message>
      <source>Caution: Not all unused files are junk files, the system or other programs may need some of the unused files. so if you can not ensure, please don't search unused files!</source>
      <translation>Attention : tous les fichiers inutilisés ne sont pas inutiles ; le système ou d’autres programmes peuvent en avoir besoin. Si vous n’en êtes pas sûr, ne cherchez pas les fichiers inutilisés !</translation>
    </message>
    <message>
      <source>&amp;Search</source>
      <translation>&amp;Chercher</translation>
    </message>
    <message>
      <source>&amp;Cancel</source>
      <translation>&amp;Annuler</translation>
    </message>
  </context>
  <context>
    <name>TFolderTreeModel</name>
    <message>
      <source>Folder</source>
      <translation>Dossier</translation>
    </message>
  </context>
  <context>
    <name>RowReasons</name>
    <message>
      <source>Temporary folder</source>
      <translation>Dossier temporaire</translation>
    </message>
    <message>
      <source>Invalid link</source>
      <translation>Lien invalide</translation>
    </message>
    <message>
      <source>Stale thumbnail</source>
      <translation>Miniature obsolète</translation>
    </message>
    <message>
      <source>Zero-byte</source>
      <translation>Zéro octet</translation>
    </message>
    <message>
      <source>Unused %1 days</source>
      <translation>Inutilisé depuis %1 jours</translation>
    </message>
    <message>
      <source>Application cache</source>
      <translation>Cache d’application</translation>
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
      <translation>Total : %1 fichiers, %2  Sélection : %3 fichiers, %4</translation>
    </message>
  </context>
  <context>
    <name>WeeklyCleaning</name>
    <message>
      <source>systemctl cannot be run: the weekly cleaning needs systemd</source>
      <translation>systemctl ne peut pas être lancé : le nettoyage hebdomadaire a besoin de systemd</translation>
    </message>
    <message>
      <source>the timer %1 is not installed</source>
      <translation>le minuteur %1 n’est pas installé</translation>
    </message>
    <message>
      <source>no systemd user session</source>
      <translation>pas de session utilisateur systemd</translation>
    </message>
    <message>
      <source>this Task Scheduler does not keep a weekly schedule</source>
      <translation>ce Planificateur de tâches ne garde pas de planification hebdomadaire</translation>
    </message>
  </context>
</TS>
