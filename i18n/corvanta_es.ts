<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutScreen</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>© 2026 Fennick. All rights reserved.</source>
        <translation>© 2026 Fennick. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Built with Qt and SQLite. Icons from the Material Design icon set (Apache License 2.0). Thanks to the school psychologists and behaviour specialists who shaped the observation workflow.</source>
        <translation>Hecho con Qt y SQLite. Íconos del conjunto Material Design (Licencia Apache 2.0). Gracias a los psicólogos escolares y especialistas en conducta que dieron forma al proceso de observación.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System</source>
        <translation>El del sistema</translation>
    </message>
    <message>
        <source>Drawn with: %1</source>
        <translation>Dibujado con: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>Idioma: %1</translation>
    </message>
</context>
<context>
    <name>Agreement</name>
    <message>
        <source>%1 (%2): no variability: kappa is undefined.</source>
        <translation>%1 (%2): sin variabilidad: la kappa no está definida.</translation>
    </message>
    <message>
        <source>%1: no occurrences.</source>
        <translation>%1: ninguna ocurrencia.</translation>
    </message>
    <message>
        <source>Left out (%1): %2 of the first observation, %3 of the second (not observed by both).</source>
        <translation>Omitido (%1): %2 de la primera observación, %3 de la segunda (no observado por ambos).</translation>
    </message>
    <message>
        <source>The two observations use different interval lengths (%1 and %2).</source>
        <translation>Las dos observaciones usan duraciones de intervalo distintas (%1 y %2).</translation>
    </message>
    <message>
        <source>The composite peer is on in one observation and off in the other.</source>
        <translation>Los compañeros de comparación están incluidos en una observación y no en la otra.</translation>
    </message>
    <message>
        <source>Left out: %1 of the first observation, %2 of the second (outside the time both observed).</source>
        <translation>Omitido: %1 de la primera observación, %2 de la segunda (fuera del tiempo que ambos observaron).</translation>
    </message>
    <message>
        <source>Only in the first observation: </source>
        <translation>Solo en la primera observación: </translation>
    </message>
    <message>
        <source>Only in the second observation: </source>
        <translation>Solo en la segunda observación: </translation>
    </message>
    <message>
        <source>Recorded with different methods: </source>
        <translation>Registradas con métodos distintos: </translation>
    </message>
    <message>
        <source>Not compared (no method): </source>
        <translation>No comparadas (sin método): </translation>
    </message>
    <message>
        <source>, below 0.60</source>
        <translation>, por debajo de 0.60</translation>
    </message>
    <message>
        <source>, below 80 %</source>
        <translation>, por debajo del 80 %</translation>
    </message>
    <message>
        <source>Interval agreement</source>
        <translation>Acuerdo por intervalos</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Conducta</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Sujeto</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>Intervalos</translation>
    </message>
    <message>
        <source>Interval-by-interval</source>
        <translation>Intervalo por intervalo</translation>
    </message>
    <message>
        <source>Scored</source>
        <translation>Con ocurrencia</translation>
    </message>
    <message>
        <source>Unscored</source>
        <translation>Sin ocurrencia</translation>
    </message>
    <message>
        <source>Kappa</source>
        <translation>Kappa</translation>
    </message>
    <message>
        <source>Composite peer</source>
        <translation>Compañeros de comparación</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Frequency agreement</source>
        <translation>Acuerdo de frecuencia</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Primero</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>Total count</source>
        <translation>Conteo total</translation>
    </message>
    <message>
        <source>Mean per interval</source>
        <translation>Promedio por intervalo</translation>
    </message>
    <message>
        <source>Exact per interval</source>
        <translation>Exacto por intervalo</translation>
    </message>
    <message>
        <source>Duration agreement</source>
        <translation>Acuerdo de duración</translation>
    </message>
    <message>
        <source>Total duration</source>
        <translation>Duración total</translation>
    </message>
    <message>
        <source>No behavior could be compared.</source>
        <translation>No se pudo comparar ninguna conducta.</translation>
    </message>
    <message>
        <source>Marked: below 80 % agreement (below 0.60 for kappa), the usual minimum.</source>
        <translation>Marcado: por debajo del 80 % de acuerdo (por debajo de 0.60 para la kappa), el mínimo habitual.</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Estudiante</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Observador(a)</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Interval length</source>
        <translation>Duración del intervalo</translation>
    </message>
    <message>
        <source>Intervals planned</source>
        <translation>Intervalos previstos</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Incluidos</translation>
    </message>
    <message>
        <source>Not included</source>
        <translation>No incluidos</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>not named</source>
        <translation>sin nombre</translation>
    </message>
    <message>
        <source>Observers: %1 (first) and %2 (second)
</source>
        <translation>Observadores: %1 (primero) y %2 (segundo)
</translation>
    </message>
    <message>
        <source>Observer Agreement
</source>
        <translation>Acuerdo entre observadores
</translation>
    </message>
    <message>
        <source>First observer</source>
        <translation>Primer(a) observador(a)</translation>
    </message>
    <message>
        <source>Second observer</source>
        <translation>Segundo(a) observador(a)</translation>
    </message>
    <message>
        <source>Observer agreement</source>
        <translation>Acuerdo entre observadores</translation>
    </message>
    <message>
        <source>First observation</source>
        <translation>Primera observación</translation>
    </message>
    <message>
        <source>Second observation</source>
        <translation>Segunda observación</translation>
    </message>
</context>
<context>
    <name>AgreementScreen</name>
    <message>
        <source>Observer Agreement</source>
        <translation>Acuerdo entre observadores</translation>
    </message>
    <message>
        <source>First observer</source>
        <translation>Primer(a) observador(a)</translation>
    </message>
    <message>
        <source>Second observer</source>
        <translation>Segundo(a) observador(a)</translation>
    </message>
    <message>
        <source>Copy Agreement</source>
        <translation>Copiar acuerdo</translation>
    </message>
    <message>
        <source>Export Agreement CSV…</source>
        <translation>Exportar acuerdo CSV…</translation>
    </message>
    <message>
        <source>Export Workbook…</source>
        <translation>Exportar libro de Excel…</translation>
    </message>
</context>
<context>
    <name>AppLogo</name>
    <message>
        <source>Corvanta logo</source>
        <translation>Logotipo de Corvanta</translation>
    </message>
</context>
<context>
    <name>AppTitleBar</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>BehaviorDialog</name>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Target Student Behavior</source>
        <translation>Conducta del estudiante objetivo</translation>
    </message>
    <message>
        <source>Teacher/Peer Behavior</source>
        <translation>Conducta del maestro(a) o de compañeros</translation>
    </message>
    <message>
        <source>Operational definition (optional)</source>
        <translation>Definición operativa (opcional)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>BehaviorLibraryScreen</name>
    <message>
        <source>Behaviors</source>
        <translation>Conductas</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Loading behaviors…</source>
        <translation>Cargando conductas…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>You can retry, or add a behavior manually to proceed.</source>
        <translation>Puede reintentar, o agregar una conducta a mano para continuar.</translation>
    </message>
    <message>
        <source>Add behavior…</source>
        <translation>Agregar conducta…</translation>
    </message>
    <message>
        <source>Add or select behaviors for this observation</source>
        <translation>Agregue o seleccione conductas para esta observación</translation>
    </message>
    <message>
        <source>Select up to 3 Student behaviors and up to 3 Teacher/Peer behaviors. Hover over any button to see the operational definition. Built-ins are editable but not deletable. User-added behaviors are both editable and deletable. Long press on a behavior to edit/delete. Tap to unselect.</source>
        <translation>Seleccione hasta 3 conductas del estudiante y hasta 3 conductas del maestro(a) o de compañeros. Pase el puntero sobre un botón para ver la definición operativa. Las conductas incluidas se pueden editar pero no eliminar. Las que usted agregó se pueden editar y eliminar. Mantenga presionada una conducta para editarla o eliminarla. Tóquela de nuevo para quitar la selección.</translation>
    </message>
    <message>
        <source>Target Student Behaviors</source>
        <translation>Conductas del estudiante objetivo</translation>
    </message>
    <message>
        <source>Teacher/Peer Behaviors</source>
        <translation>Conductas del maestro(a) o de compañeros</translation>
    </message>
    <message>
        <source>Add new behavior</source>
        <translation>Agregar conducta nueva</translation>
    </message>
    <message>
        <source>Add behavior</source>
        <translation>Agregar conducta</translation>
    </message>
    <message>
        <source>Label (e.g., Out of seat)</source>
        <translation>Nombre (p. ej., Fuera del asiento)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Edit behavior</source>
        <translation>Editar conducta</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Delete behavior?</source>
        <translation>¿Eliminar la conducta?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>BehaviorTile</name>
    <message>
        <source>Edit %1</source>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>On-Task Behavior</source>
        <translation>Conducta en la tarea</translation>
    </message>
    <message>
        <source>Engagement in assigned activities.</source>
        <translation>Participación en las actividades asignadas.</translation>
    </message>
    <message>
        <source>Compliance</source>
        <translation>Cumplimiento</translation>
    </message>
    <message>
        <source>Initiating a task within a specific time frame (e.g., 5 seconds) after a prompt.</source>
        <translation>Comenzar una tarea dentro de un plazo determinado (p. ej., 5 segundos) después de una indicación.</translation>
    </message>
    <message>
        <source>Appropriate Peer Interaction</source>
        <translation>Interacción adecuada con compañeros</translation>
    </message>
    <message>
        <source>Student engages peers appropriately (e.g., shares, collaborates, takes turns, uses respectful language) within classroom expectations.</source>
        <translation>Se relaciona con sus compañeros de manera adecuada (p. ej., comparte, colabora, respeta los turnos, usa un lenguaje respetuoso) según las expectativas del salón de clases.</translation>
    </message>
    <message>
        <source>Work Completion</source>
        <translation>Terminación del trabajo</translation>
    </message>
    <message>
        <source>Student completes assigned work items as expected.</source>
        <translation>Termina las tareas asignadas como se espera.</translation>
    </message>
    <message>
        <source>Task Refusal</source>
        <translation>Negativa a hacer la tarea</translation>
    </message>
    <message>
        <source>Failing to initiate a task within a specific time frame (e.g., 5 seconds) after a prompt.</source>
        <translation>No comenzar una tarea dentro de un plazo determinado (p. ej., 5 segundos) después de una indicación.</translation>
    </message>
    <message>
        <source>Out of Seat</source>
        <translation>Fuera del asiento</translation>
    </message>
    <message>
        <source>Leaving a chair or assigned rug spot during stationary instruction without permission.</source>
        <translation>Dejar la silla o el lugar asignado en la alfombra sin permiso durante la enseñanza en el lugar.</translation>
    </message>
    <message>
        <source>Disengagement</source>
        <translation>Desconexión</translation>
    </message>
    <message>
        <source>Actively engaging in behavior incompatible with assigned activities such as putting head down on the desk or staring into space for prolonged periods (i.e., inattentive to intended academic tasks).</source>
        <translation>Realizar activamente conductas incompatibles con las actividades asignadas, como apoyar la cabeza en el escritorio o mirar al vacío por períodos prolongados (es decir, no prestar atención a las tareas académicas previstas).</translation>
    </message>
    <message>
        <source>Disruption</source>
        <translation>Interrupción</translation>
    </message>
    <message>
        <source>Student behavior interrupts instruction/learning (e.g., loud noises, banging, throwing objects, disrupting peers) beyond typical classroom noise.</source>
        <translation>Su conducta interrumpe la enseñanza o el aprendizaje (p. ej., ruidos fuertes, golpes, lanzar objetos, molestar a los compañeros) más allá del ruido normal del salón de clases.</translation>
    </message>
    <message>
        <source>Talking Out</source>
        <translation>Hablar sin permiso</translation>
    </message>
    <message>
        <source>Student speaks without permission during instructional time (e.g., talking to peers, blurting out) when hand-raising/turn-taking is expected.</source>
        <translation>Habla sin permiso durante la enseñanza (p. ej., habla con compañeros, responde sin que le toque) cuando se espera que levante la mano o respete los turnos.</translation>
    </message>
    <message>
        <source>Elopement</source>
        <translation>Fuga</translation>
    </message>
    <message>
        <source>Moving more than 5 feet away from a designated area without permission.</source>
        <translation>Alejarse más de 5 pies (1,5 m) de un área designada sin permiso.</translation>
    </message>
    <message>
        <source>Physical Aggression</source>
        <translation>Agresión física</translation>
    </message>
    <message>
        <source>Forceful contact including hitting, kicking, scratching, or biting.</source>
        <translation>Contacto con fuerza, como golpear, patear, arañar o morder.</translation>
    </message>
    <message>
        <source>Property Destruction</source>
        <translation>Destrucción de propiedad</translation>
    </message>
    <message>
        <source>Intentional damage to materials (e.g., ripping worksheets, breaking pencils, or throwing furniture).</source>
        <translation>Daño intencional a materiales (p. ej., romper hojas de trabajo, quebrar lápices o lanzar muebles).</translation>
    </message>
    <message>
        <source>Verbal Aggression</source>
        <translation>Agresión verbal</translation>
    </message>
    <message>
        <source>Threatening language, profanity, or targeted insults toward others.</source>
        <translation>Lenguaje amenazante, groserías o insultos dirigidos a otras personas.</translation>
    </message>
    <message>
        <source>Self-Injurious Behavior (SIB)</source>
        <translation>Conducta autolesiva (SIB, por sus siglas en inglés)</translation>
    </message>
    <message>
        <source>Actions resulting in potential harm to self (e.g., head-banging, hand-biting, or skin-picking).</source>
        <translation>Acciones que pueden causar daño a la propia persona (p. ej., golpearse la cabeza, morderse las manos o pellizcarse la piel).</translation>
    </message>
    <message>
        <source>Inappropriate Physical Interaction</source>
        <translation>Interacción física inadecuada</translation>
    </message>
    <message>
        <source>Unwanted physical contact (non-aggressive), invading personal space, or &quot;poking&quot; peers.</source>
        <translation>Contacto físico no deseado (no agresivo), invadir el espacio personal o «picar» a los compañeros.</translation>
    </message>
    <message>
        <source>Emotional Dysregulation</source>
        <translation>Desregulación emocional</translation>
    </message>
    <message>
        <source>A cluster of behaviors including crying, screaming, and dropping to the floor simultaneously.</source>
        <translation>Un conjunto de conductas que incluye llorar, gritar y tirarse al suelo al mismo tiempo.</translation>
    </message>
    <message>
        <source>Repetitive/Stereotypic Behavior</source>
        <translation>Conducta repetitiva o estereotipada</translation>
    </message>
    <message>
        <source>Rhythmic movements (e.g., hand-flapping, rocking) that interfere with learning.</source>
        <translation>Movimientos rítmicos (p. ej., aletear las manos, mecerse) que interfieren con el aprendizaje.</translation>
    </message>
    <message>
        <source>Theft</source>
        <translation>Robo</translation>
    </message>
    <message>
        <source>Taking items that belong to the school or others without permission.</source>
        <translation>Tomar sin permiso objetos que pertenecen a la escuela o a otras personas.</translation>
    </message>
    <message>
        <source>Teacher Praise</source>
        <translation>Elogio del maestro(a)</translation>
    </message>
    <message>
        <source>Teacher provides praise or positive feedback to the student.</source>
        <translation>El maestro(a) da elogios o comentarios positivos a quien se observa.</translation>
    </message>
    <message>
        <source>Verbal Reprimand</source>
        <translation>Reprimenda verbal</translation>
    </message>
    <message>
        <source>Teacher/Adult delivers a verbal correction or reprimand.</source>
        <translation>El maestro(a) u otro adulto hace una corrección o reprimenda verbal.</translation>
    </message>
    <message>
        <source>Demand</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Teacher/Adult issues an instruction or task demand.</source>
        <translation>El maestro(a) u otro adulto da una instrucción o pide una tarea.</translation>
    </message>
    <message>
        <source>Peer Initiated Appropriate Social</source>
        <translation>Interacción social adecuada iniciada por un compañero</translation>
    </message>
    <message>
        <source>Peer initiates appropriate social interaction.</source>
        <translation>Un compañero inicia una interacción social adecuada.</translation>
    </message>
    <message>
        <source>Peer Initiated Inappropriate Social</source>
        <translation>Interacción social inadecuada iniciada por un compañero</translation>
    </message>
    <message>
        <source>Peer initiates inappropriate social interaction.</source>
        <translation>Un compañero inicia una interacción social inadecuada.</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Percent of intervals</source>
        <translation>Porcentaje de intervalos</translation>
    </message>
    <message>
        <source>Rate per minute</source>
        <translation>Tasa por minuto</translation>
    </message>
    <message>
        <source>Percent of intervals: target student and composite peer</source>
        <translation>Porcentaje de intervalos: estudiante objetivo y compañeros de comparación</translation>
    </message>
    <message>
        <source>Frequency: rate per minute</source>
        <translation>Frecuencia: tasa por minuto</translation>
    </message>
</context>
<context>
    <name>CloseDialog</name>
    <message>
        <source>Close Corvanta?</source>
        <translation>¿Cerrar Corvanta?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes, close</source>
        <translation>Sí, cerrar</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>See corvanta --help.</source>
        <translation>Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>--agreement needs two observation files. See corvanta --help.</source>
        <translation>--agreement necesita dos archivos de observación. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>--over-time takes %1 to %2 observation files. See corvanta --help.</source>
        <translation>--over-time admite de %1 a %2 archivos de observación. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>--recover needs one journal. See corvanta --help.</source>
        <translation>--recover necesita un archivo de recuperación. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>%1 cannot be recovered: %2.</source>
        <translation>%1 no se puede recuperar: %2.</translation>
    </message>
    <message>
        <source>--export needs an observation file and the file to write. See corvanta --help.</source>
        <translation>--export necesita un archivo de observación y el archivo que se va a escribir. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>%1 is not a report language: use en or es.</source>
        <translation>%1 no es un idioma de informe: use en o es.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>No se puede escribir %1: %2.</translation>
    </message>
    <message>
        <source>Use one of --export, --agreement, --over-time and --recover. See corvanta --help.</source>
        <translation>Use solo una de las opciones --export, --agreement, --over-time y --recover. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>Corvanta opens one observation at a time. See corvanta --help.</source>
        <translation>Corvanta abre una observación a la vez. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>%1: the family summary is written as .txt or .pdf.</source>
        <translation>%1: el resumen para la familia se escribe como .txt o .pdf.</translation>
    </message>
    <message>
        <source>--family goes with --export. See corvanta --help.</source>
        <translation>--family se usa con --export. Consulte corvanta --help.</translation>
    </message>
    <message>
        <source>%1: the report is written as .txt, .rtf, .pdf, .csv or .xlsx.</source>
        <translation>%1: el informe se escribe como .txt, .rtf, .pdf, .csv o .xlsx.</translation>
    </message>
    <message>
        <source>Usage: corvanta [FILE]
       corvanta --export FILE OUT [--family] [--language en|es]
       corvanta --agreement FIRST SECOND [--xlsx OUT]
       corvanta --over-time FILE... [--xlsx OUT]
       corvanta --recover JOURNAL

  FILE                      open a saved observation (.corvanta) at start
  --export FILE OUT         write the report of a saved observation to OUT,
                            as TXT, RTF, PDF, the event-log CSV or an Excel
                            workbook (.xlsx) by OUT&apos;s extension
  --family                  with --export: write the one-page summary for
                            the student&apos;s family instead, as TXT or PDF
  --language en|es          the report&apos;s language (English unless given)
  --agreement FIRST SECOND  write the agreement of two observers&apos; saved
                            observations of one session to standard output
                            as CSV
  --over-time FILE...       write one student&apos;s observations (2 to 50 files)
                            side by side to standard output as CSV
  --xlsx OUT                with --agreement or --over-time: write an Excel
                            workbook to OUT instead
  --recover JOURNAL         write the observation an unfinished recording
                            journal holds to standard output as an
                            observation file (.corvanta)
  -v, --version             show the version
  -h, --help                show this help
  --                        what follows is a file, even if it begins with -
</source>
        <translation>Uso: corvanta [ARCHIVO]
     corvanta --export ARCHIVO SALIDA [--family] [--language en|es]
     corvanta --agreement PRIMERO SEGUNDO [--xlsx SALIDA]
     corvanta --over-time ARCHIVO... [--xlsx SALIDA]
     corvanta --recover RECUPERACIÓN

  ARCHIVO                     abre al inicio una observación guardada (.corvanta)
  --export ARCHIVO SALIDA     escribe el informe de una observación guardada en
                              SALIDA, como TXT, RTF, PDF, el CSV de eventos o un
                              libro de Excel (.xlsx) según la extensión de SALIDA
  --family                    con --export: escribe en su lugar el resumen de
                              una página para la familia, como TXT o PDF
  --language en|es            el idioma del informe (inglés si no se indica)
  --agreement PRIMERO SEGUNDO escribe en la salida estándar, como CSV, el acuerdo
                              entre las observaciones guardadas de dos
                              observadores de una misma sesión
  --over-time ARCHIVO...      escribe en la salida estándar, como CSV, las
                              observaciones de un estudiante (de 2 a 50 archivos)
                              una al lado de la otra
  --xlsx SALIDA               con --agreement o --over-time: escribe en su lugar
                              un libro de Excel en SALIDA
  --recover RECUPERACIÓN      escribe en la salida estándar, como archivo de
                              observación (.corvanta), la observación que guarda
                              un archivo de recuperación sin terminar
  -v, --version               muestra la versión
  -h, --help                  muestra esta ayuda
  --                          lo que sigue es un archivo, aunque empiece con -
</translation>
    </message>
    <message>
        <source>--xlsx goes with --agreement or --over-time. See corvanta --help.</source>
        <translation>--xlsx se usa con --agreement o --over-time. Consulte corvanta --help.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ControlPane</name>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo the last event or note (Ctrl+Z)</source>
        <translation>Deshacer el último evento o nota (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Take a note (N)</source>
        <translation>Tomar una nota (N)</translation>
    </message>
    <message>
        <source>Sound cue</source>
        <translation>Aviso sonoro</translation>
    </message>
    <message>
        <source>Sound cue at each interval (S)</source>
        <translation>Aviso sonoro en cada intervalo (S)</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>Intervalos</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Could not read the schema version</source>
        <translation>No se pudo leer la versión del esquema</translation>
    </message>
    <message>
        <source>No documents folder is known for this account</source>
        <translation>Esta cuenta no tiene una carpeta de documentos conocida</translation>
    </message>
    <message>
        <source>Could not create the documents folder %1</source>
        <translation>No se pudo crear la carpeta de documentos %1</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file</source>
        <translation>%1 es una carpeta, no un archivo de base de datos</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <translation>No se pudo abrir %1</translation>
    </message>
</context>
<context>
    <name>FailurePanel</name>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>FamilySummary</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>minutes and seconds</comment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>all of the time</source>
        <translation>todo el tiempo</translation>
    </message>
    <message>
        <source>almost all of the time</source>
        <translation>casi todo el tiempo</translation>
    </message>
    <message>
        <source>less than a tenth of the time</source>
        <translation>menos de una décima parte del tiempo</translation>
    </message>
    <message>
        <source>about a tenth of the time</source>
        <translation>más o menos una décima parte del tiempo</translation>
    </message>
    <message>
        <source>about a fifth of the time</source>
        <translation>más o menos una quinta parte del tiempo</translation>
    </message>
    <message>
        <source>about a quarter of the time</source>
        <translation>más o menos una cuarta parte del tiempo</translation>
    </message>
    <message>
        <source>about a third of the time</source>
        <translation>más o menos una tercera parte del tiempo</translation>
    </message>
    <message>
        <source>about half of the time</source>
        <translation>más o menos la mitad del tiempo</translation>
    </message>
    <message>
        <source>about two thirds of the time</source>
        <translation>más o menos dos terceras partes del tiempo</translation>
    </message>
    <message>
        <source>about three quarters of the time</source>
        <translation>más o menos tres cuartas partes del tiempo</translation>
    </message>
    <message>
        <source>Classroom observation: a summary for the family</source>
        <translation>Observación en el salón de clases: resumen para la familia</translation>
    </message>
    <message>
        <source>About this observation</source>
        <translation>Sobre esta observación</translation>
    </message>
    <message>
        <source>The observation was on %1, at %2.</source>
        <comment>the hour is one</comment>
        <translation>La observación empezó a la %2 del %1.</translation>
    </message>
    <message>
        <source>The observation was on %1, at %2.</source>
        <translation>La observación empezó a las %2 del %1.</translation>
    </message>
    <message>
        <source>It lasted less than a minute.</source>
        <translation>Duró menos de un minuto.</translation>
    </message>
    <message numerus="yes">
        <source>It lasted %n minutes.</source>
        <translation>
            <numerusform>Duró %n minuto.</numerusform>
            <numerusform>Duró %n minutos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lasted about %n minutes.</source>
        <translation>
            <numerusform>Duró más o menos %n minuto.</numerusform>
            <numerusform>Duró unos %n minutos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Observed by</source>
        <translation>Persona que observó</translation>
    </message>
    <message>
        <source>Reason for the observation</source>
        <translation>Motivo de la observación</translation>
    </message>
    <message>
        <source>What we watched for</source>
        <translation>Qué conductas observamos</translation>
    </message>
    <message>
        <source>No behavior of the student was recorded in this observation.</source>
        <translation>En esta observación no se registró ninguna conducta de quien se observa.</translation>
    </message>
    <message>
        <source>What we saw</source>
        <translation>Lo que vimos</translation>
    </message>
    <message>
        <source>%1, not seen</source>
        <translation>%1, no se vio</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n times</source>
        <translation>
            <numerusform>%1, una vez</numerusform>
            <numerusform>%1, %n veces</numerusform>
        </translation>
    </message>
    <message>
        <source>We also counted what the teacher and classmates did: %1.</source>
        <translation>También contamos lo que hicieron el maestro(a) y los compañeros de clase: %1.</translation>
    </message>
    <message>
        <source>Nothing was recorded for it.</source>
        <translation>No se registró nada sobre esta conducta.</translation>
    </message>
    <message>
        <source>We did not watch any short time blocks.</source>
        <translation>No observamos ningún bloque corto de tiempo.</translation>
    </message>
    <message numerus="yes">
        <source>We did not see it in any of the %n short time blocks we watched.</source>
        <translation>
            <numerusform>No la vimos en el único bloque corto de tiempo que observamos.</numerusform>
            <numerusform>No la vimos en ninguno de los %n bloques cortos de tiempo que observamos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>We saw it in all %n short time blocks we watched.</source>
        <translation>
            <numerusform>La vimos en el único bloque corto de tiempo que observamos.</numerusform>
            <numerusform>La vimos en todos los %n bloques cortos de tiempo que observamos.</numerusform>
        </translation>
    </message>
    <message>
        <source>We saw it in %1 of the %2 short time blocks we watched, %3.</source>
        <translation>La vimos en %1 de los %2 bloques cortos de tiempo que observamos, %3.</translation>
    </message>
    <message>
        <source>That is more often than the classmates we watched (%1 of %2 blocks).</source>
        <translation>Es decir, con más frecuencia que los compañeros de clase que observamos (%1 de %2 bloques).</translation>
    </message>
    <message>
        <source>That is less often than the classmates we watched (%1 of %2 blocks).</source>
        <translation>Es decir, con menos frecuencia que los compañeros de clase que observamos (%1 de %2 bloques).</translation>
    </message>
    <message>
        <source>That is about as often as the classmates we watched (%1 of %2 blocks).</source>
        <translation>Es decir, más o menos con la misma frecuencia que los compañeros de clase que observamos (%1 de %2 bloques).</translation>
    </message>
    <message>
        <source>We did not see it.</source>
        <translation>No la vimos.</translation>
    </message>
    <message numerus="yes">
        <source>We counted it %n times.</source>
        <translation>
            <numerusform>La contamos una vez.</numerusform>
            <numerusform>La contamos %n veces.</numerusform>
        </translation>
    </message>
    <message>
        <source>That is less than once an hour.</source>
        <translation>Es decir, menos de una vez por hora.</translation>
    </message>
    <message numerus="yes">
        <source>That is about %n times an hour.</source>
        <translation>
            <numerusform>Es decir, más o menos una vez por hora.</numerusform>
            <numerusform>Es decir, unas %n veces por hora.</numerusform>
        </translation>
    </message>
    <message>
        <source>It went on for %1 in all, %2.</source>
        <translation>Duró %1 en total, %2.</translation>
    </message>
    <message>
        <source>It went on for %1 in all.</source>
        <translation>Duró %1 en total.</translation>
    </message>
    <message>
        <source>It was still going on when the observation ended; that last time is not counted.</source>
        <translation>Seguía ocurriendo cuando terminó la observación; esa última vez no se contó.</translation>
    </message>
    <message>
        <source>The teacher said this was a typical day.</source>
        <translation>Según el maestro(a), fue un día típico.</translation>
    </message>
    <message>
        <source>The teacher said this day went better than usual.</source>
        <translation>Según el maestro(a), el día fue mejor que de costumbre.</translation>
    </message>
    <message>
        <source>The teacher said this day was harder than usual.</source>
        <translation>Según el maestro(a), el día fue más difícil que de costumbre.</translation>
    </message>
    <message>
        <source>One observation shows only part of one day. Other days may look different.</source>
        <translation>Una observación muestra solo una parte de un día. Otros días pueden ser distintos.</translation>
    </message>
    <message>
        <source>Was this a typical day?</source>
        <translation>¿Fue un día típico?</translation>
    </message>
    <message>
        <source>Questions?</source>
        <translation>¿Preguntas?</translation>
    </message>
    <message>
        <source>This observation is one part of a larger evaluation. If you have questions about it, please ask the school psychologist.</source>
        <translation>Esta observación es solo una parte de una evaluación más amplia. Si tiene preguntas, hable con el psicólogo(a) escolar.</translation>
    </message>
    <message numerus="yes">
        <source>We split the observation into short time blocks of %n seconds each.</source>
        <translation>
            <numerusform>Dividimos la observación en bloques cortos de tiempo de %n segundo cada uno.</numerusform>
            <numerusform>Dividimos la observación en bloques cortos de tiempo de %n segundos cada uno.</numerusform>
        </translation>
    </message>
    <message>
        <source>Some behaviors count in a block if they happened at any moment in it.</source>
        <translation>Algunas conductas cuentan en un bloque si ocurrieron en cualquier momento del bloque.</translation>
    </message>
    <message>
        <source>Some behaviors count only if they lasted the whole block.</source>
        <translation>Algunas conductas cuentan solo si duraron todo el bloque.</translation>
    </message>
    <message>
        <source>Some behaviors count only if they were happening as the block ended.</source>
        <translation>Algunas conductas cuentan solo si estaban ocurriendo al terminar el bloque.</translation>
    </message>
    <message>
        <source>Some behaviors were counted each time they happened, and some were timed.</source>
        <translation>Algunas conductas se contaron cada vez que ocurrieron, y otras se midieron con reloj.</translation>
    </message>
    <message>
        <source>Some behaviors were counted each time they happened.</source>
        <translation>Algunas conductas se contaron cada vez que ocurrieron.</translation>
    </message>
    <message>
        <source>Some behaviors were timed from start to end.</source>
        <translation>Algunas conductas se midieron con reloj, de principio a fin.</translation>
    </message>
    <message>
        <source>To compare, we also watched several classmates in turn. Their blocks are counted together, and no classmate is named.</source>
        <translation>Para comparar, también observamos por turnos a varios compañeros de clase. Sus bloques se cuentan juntos y no se nombra a ningún compañero.</translation>
    </message>
    <message>
        <source>Nothing was measured in this observation.</source>
        <translation>En esta observación no se midió nada.</translation>
    </message>
    <message>
        <source>How this was measured</source>
        <translation>Cómo se midió</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 de cada %2</translation>
    </message>
    <message>
        <source>about %1 in %2</source>
        <translation>más o menos %1 de cada %2</translation>
    </message>
    <message>
        <source>We saw it in %1 of the %2 short time blocks we watched.</source>
        <translation>La vimos en %1 de los %2 bloques cortos de tiempo que observamos.</translation>
    </message>
</context>
<context>
    <name>FamilySummaryDialog</name>
    <message>
        <source>Summary for Family</source>
        <translation>Resumen para la familia</translation>
    </message>
    <message>
        <source>One page for the student&apos;s family, in plain words: what was watched for, what was seen, and how it was measured. The observer&apos;s notes are left out.</source>
        <translation>Una página para la familia, en palabras sencillas: qué se observó, qué se vio y cómo se midió. Las notas del observador(a) no se incluyen.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Summary language: %1</source>
        <translation>Idioma del resumen: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Guardar PDF…</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The file was not saved: %1.</source>
        <translation>El archivo no se guardó: %1.</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Guardado: %1</translation>
    </message>
    <message>
        <source>The file was not saved: %1</source>
        <translation>El archivo no se guardó: %1</translation>
    </message>
    <message>
        <source>Corvanta observation</source>
        <translation>Observación de Corvanta</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>The observation could not be opened: %1.</source>
        <translation>No se pudo abrir la observación: %1.</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Libro de Excel</translation>
    </message>
    <message>
        <source>%1 is open in another program. Close it and try again.</source>
        <translation>%1 está abierto en otro programa. Ciérrelo e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>GoalDialog</name>
    <message>
        <source>Set Goal</source>
        <translation>Fijar meta</translation>
    </message>
    <message>
        <source>The goal for %1, in %2 (0 to %3), drawn as a line on its chart and kept in the latest observation&apos;s file.</source>
        <translation>La meta para %1, en %2 (de 0 a %3), se dibuja como una línea en su gráfica y se guarda en el archivo de la observación más reciente.</translation>
    </message>
    <message>
        <source>Goal in %1</source>
        <translation>Meta en %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Single-Student Session</source>
        <translation>Sesión de un estudiante</translation>
    </message>
    <message>
        <source>Tap below to add the student for this session. No caseload list is stored.</source>
        <translation>Toque abajo para agregar al estudiante de esta sesión. No se guarda ninguna lista de casos.</translation>
    </message>
    <message>
        <source>Add Student</source>
        <translation>Agregar estudiante</translation>
    </message>
    <message>
        <source>Open Observation…</source>
        <translation>Abrir observación…</translation>
    </message>
    <message>
        <source>Observe Again…</source>
        <translation>Observar de nuevo…</translation>
    </message>
    <message>
        <source>A new observation with the student and plan of a saved one</source>
        <translation>Una observación nueva con el estudiante y el plan de una guardada</translation>
    </message>
    <message>
        <source>Observer Agreement…</source>
        <translation>Acuerdo entre observadores…</translation>
    </message>
    <message>
        <source>Observations Over Time…</source>
        <translation>Observaciones a lo largo del tiempo…</translation>
    </message>
</context>
<context>
    <name>InfoChip</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>the journal is too large (%1 MiB; at most %2 MiB can be read)</source>
        <translation>el archivo de recuperación es demasiado grande (%1 MiB; se pueden leer como máximo %2 MiB)</translation>
    </message>
    <message>
        <source>it is not a Corvanta journal</source>
        <translation>no es un archivo de recuperación de Corvanta</translation>
    </message>
    <message>
        <source>it was written by a newer version of Corvanta</source>
        <translation>lo escribió una versión más reciente de Corvanta</translation>
    </message>
    <message>
        <source>line %1 of the journal is damaged</source>
        <translation>la línea %1 del archivo de recuperación está dañada</translation>
    </message>
    <message>
        <source>the journal holds no observation</source>
        <translation>el archivo de recuperación no contiene ninguna observación</translation>
    </message>
    <message>
        <source>the journal does not exist</source>
        <translation>el archivo de recuperación no existe</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>the journal cannot be written</source>
        <translation>no se puede escribir el archivo de recuperación</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation>no se puede crear su archivo de bloqueo</translation>
    </message>
</context>
<context>
    <name>LiveSessionScreen</name>
    <message>
        <source>A session is running. Closing now loses this observation. Close anyway?</source>
        <translation>Hay una sesión en curso. Si cierra ahora, perderá esta observación. ¿Cerrar de todos modos?</translation>
    </message>
    <message>
        <source>End Session</source>
        <translation>Terminar sesión</translation>
    </message>
</context>
<context>
    <name>MethodTable</name>
    <message>
        <source>Target Student Behavior</source>
        <translation>Conducta del estudiante objetivo</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Methods</name>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Parcial</translation>
    </message>
    <message>
        <source>Whole</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Momentáneo</translation>
    </message>
    <message>
        <source>Frequency • Tap to count</source>
        <translation>Frecuencia • Toque para contar</translation>
    </message>
    <message>
        <source>Duration • Toggle on/off</source>
        <translation>Duración • Toque para iniciar o detener</translation>
    </message>
    <message>
        <source>Whole Interval • Tap to mark</source>
        <translation>Intervalo completo • Toque para marcar</translation>
    </message>
    <message>
        <source>Momentary • Tap to mark (±3s window)</source>
        <translation>Momentáneo • Toque para marcar (margen de ±3 s)</translation>
    </message>
    <message>
        <source>Partial Interval • Tap to mark</source>
        <translation>Intervalo parcial • Toque para marcar</translation>
    </message>
    <message>
        <source>Momentary time sampling</source>
        <translation>Muestreo momentáneo de tiempo</translation>
    </message>
    <message>
        <source>Whole interval</source>
        <translation>Intervalo completo</translation>
    </message>
    <message>
        <source>Partial interval</source>
        <translation>Intervalo parcial</translation>
    </message>
    <message>
        <source>Duration recording</source>
        <translation>Registro de duración</translation>
    </message>
    <message>
        <source>Frequency counting</source>
        <translation>Registro de frecuencia</translation>
    </message>
    <message>
        <source>Observation method</source>
        <translation>Método de observación</translation>
    </message>
</context>
<context>
    <name>Narrative</name>
    <message>
        <source>the student</source>
        <translation>el/la estudiante</translation>
    </message>
    <message>
        <source>No student behaviors were selected.</source>
        <translation>No se seleccionaron conductas del estudiante.</translation>
    </message>
    <message>
        <source>No teacher/peer behaviors were selected.</source>
        <translation>No se seleccionaron conductas del maestro(a) o de compañeros.</translation>
    </message>
    <message>
        <source>No interval behaviors were recorded.</source>
        <translation>No se registraron conductas por intervalos.</translation>
    </message>
    <message>
        <source>During the observation %1 [%2] occurred %3 of observed intervals for %4.</source>
        <translation>Durante la observación, %1 [%2] ocurrió en %3 de los intervalos observados para %4.</translation>
    </message>
    <message>
        <source>During the observation %1 [%2] occurred %3 of observed intervals for %4 and %5 for the Composite Peer.</source>
        <translation>Durante la observación, %1 [%2] ocurrió en %3 de los intervalos observados para %4 y en %5 para los compañeros de comparación.</translation>
    </message>
    <message numerus="yes">
        <source>For %1 only frequency data were recorded for %2. Results indicated that the behavior occurred %n times during the (%3) for a rate of %4/minute.</source>
        <translation>
            <numerusform>Para %1 solo se registraron datos de frecuencia de %2. Los resultados indicaron que la conducta ocurrió %n vez durante la sesión (%3), con una tasa de %4 por minuto.</numerusform>
            <numerusform>Para %1 solo se registraron datos de frecuencia de %2. Los resultados indicaron que la conducta ocurrió %n veces durante la sesión (%3), con una tasa de %4 por minuto.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 occurred %n times (%2/minute)</source>
        <translation>
            <numerusform>%1 ocurrió %n vez (%2 por minuto)</numerusform>
            <numerusform>%1 ocurrió %n veces (%2 por minuto)</numerusform>
        </translation>
    </message>
    <message>
        <source>No student frequency behaviors were recorded.</source>
        <translation>No se registraron conductas del estudiante por frecuencia.</translation>
    </message>
    <message>
        <source>For %1, duration was recorded for %2. Total duration was %3 over the session.</source>
        <translation>Para %1, se registró la duración de %2. La duración total fue de %3 en la sesión.</translation>
    </message>
    <message>
        <source>%1, and %2.</source>
        <translation>%1 y %2.</translation>
    </message>
    <message>
        <source>Behavior Observation Narrative
A structured behavioral observation was conducted on (%1) for (%2) for a total duration of %3. %4</source>
        <translation>Narrativa de la observación de conducta
Se realizó una observación estructurada de la conducta el (%1) para (%2), con una duración total de %3. %4</translation>
    </message>
    <message>
        <source>All Interval observations alternated between (%1) and a composite peer to provide comparative context.</source>
        <translation>Todas las observaciones por intervalos alternaron entre (%1) y los compañeros de comparación para ofrecer un contexto comparativo.</translation>
    </message>
    <message>
        <source>No composite peer comparison was included.</source>
        <translation>No se incluyó una comparación con compañeros de comparación.</translation>
    </message>
    <message>
        <source>Data were collected for the following behaviors:
%1</source>
        <translation>Se recogieron datos de las siguientes conductas:
%1</translation>
    </message>
    <message>
        <source>Teacher/Peer Behavior
During the observation additional frequency data were collected on Teacher/Peer behavior. These behaviors included:
%1</source>
        <translation>Conducta del maestro(a) o de compañeros
Durante la observación se recogieron además datos de frecuencia sobre la conducta del maestro(a) o de compañeros. Estas conductas fueron:
%1</translation>
    </message>
    <message>
        <source>Observation Results:</source>
        <translation>Resultados de la observación:</translation>
    </message>
    <message>
        <source>_Teacher/Peer Data_
%1</source>
        <translation>_Datos del maestro(a) o de compañeros_
%1</translation>
    </message>
    <message>
        <source>Overall Interpretation
These findings indicate the student’s behavioral patterns within the observed context. These data can be used to inform hypothesis development for a Functional Behavioral Assessment (FBA), intervention planning, and monitoring of progress over time.</source>
        <translation>Interpretación general
Estos resultados describen los patrones de conducta observados en este contexto. Estos datos pueden servir para formular hipótesis en una Evaluación Funcional de la Conducta (FBA, por sus siglas en inglés), para planificar intervenciones y para dar seguimiento al progreso a lo largo del tiempo.</translation>
    </message>
</context>
<context>
    <name>NoteField</name>
    <message>
        <source>What happened? Enter keeps the note, Escape drops it.</source>
        <translation>¿Qué pasó? Intro guarda la nota; Escape la descarta.</translation>
    </message>
</context>
<context>
    <name>NotesCard</name>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ObservationFile</name>
    <message>
        <source>%1 is not a Corvanta observation.</source>
        <translation>%1 no es una observación de Corvanta.</translation>
    </message>
    <message>
        <source>not a Corvanta observation</source>
        <translation>no es una observación de Corvanta</translation>
    </message>
    <message>
        <source>%1 is damaged or incomplete and cannot be opened.</source>
        <translation>%1 está dañado o incompleto y no se puede abrir.</translation>
    </message>
    <message>
        <source>damaged or incomplete</source>
        <translation>dañado o incompleto</translation>
    </message>
    <message>
        <source>The observation could not be opened: %1: %2.</source>
        <translation>No se pudo abrir la observación: %1: %2.</translation>
    </message>
    <message>
        <source>the file is too large (%1 MiB; at most %2 MiB can be opened)</source>
        <translation>el archivo es demasiado grande (%1 MiB; se pueden abrir como máximo %2 MiB)</translation>
    </message>
    <message>
        <source>%1 was saved by a newer version of Corvanta.</source>
        <translation>%1 se guardó con una versión más reciente de Corvanta.</translation>
    </message>
    <message>
        <source>saved by a newer version of Corvanta</source>
        <translation>guardado con una versión más reciente de Corvanta</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>ObservationSlotCard</name>
    <message>
        <source>No observation chosen.</source>
        <translation>No se eligió ninguna observación.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Choose… (%1)</source>
        <translation>Elegir… (%1)</translation>
    </message>
</context>
<context>
    <name>ObserveAgain</name>
    <message>
        <source>This observation names no student, so it cannot be observed again.</source>
        <translation>Esta observación no nombra a ningún estudiante, así que no se puede observar de nuevo.</translation>
    </message>
    <message>
        <source>This observation could not be set up again: %1</source>
        <translation>No se pudo preparar de nuevo esta observación: %1</translation>
    </message>
    <message>
        <source>The student is now %1 (before: %2).</source>
        <translation>Ahora se observa a %1 (antes: %2).</translation>
    </message>
</context>
<context>
    <name>ObserverNotesCard</name>
    <message>
        <source>Observer notes</source>
        <translation>Notas del observador(a)</translation>
    </message>
    <message>
        <source>%1, interval %2: %3</source>
        <translation>%1, intervalo %2: %3</translation>
    </message>
    <message>
        <source>interval %1</source>
        <translation>intervalo %1</translation>
    </message>
</context>
<context>
    <name>OpenFileDialog</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>OverTime</name>
    <message>
        <source> — % of intervals</source>
        <translation> — % de intervalos</translation>
    </message>
    <message>
        <source> — rate per minute</source>
        <translation> — tasa por minuto</translation>
    </message>
    <message>
        <source>per min</source>
        <translation>por min</translation>
    </message>
    <message>
        <source> — % of session</source>
        <translation> — % de la sesión</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>sin valor</translation>
    </message>
    <message>
        <source> per min</source>
        <translation> por min</translation>
    </message>
    <message>
        <source> per observation</source>
        <translation> por observación</translation>
    </message>
    <message>
        <source>per minute</source>
        <translation>por minuto</translation>
    </message>
    <message>
        <source>% of intervals</source>
        <translation>% de intervalos</translation>
    </message>
    <message>
        <source>% of session</source>
        <translation>% de la sesión</translation>
    </message>
    <message>
        <source>Not opened: %1: %2</source>
        <translation>No abierto: %1: %2</translation>
    </message>
    <message>
        <source>Not shown (no method): %1</source>
        <translation>No mostrado (sin método): %1</translation>
    </message>
    <message>
        <source>These observations are of more than one student: %1</source>
        <translation>Estas observaciones son de más de un estudiante: %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Session time</source>
        <translation>Tiempo de la sesión</translation>
    </message>
    <message>
        <source>% Target</source>
        <translation>% objetivo</translation>
    </message>
    <message>
        <source>% Composite</source>
        <translation>% compañeros</translation>
    </message>
    <message>
        <source>Target / peer</source>
        <translation>Objetivo / compañeros</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Conteo</translation>
    </message>
    <message>
        <source>Rate / min</source>
        <translation>Tasa / min</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Over time</source>
        <translation>A lo largo del tiempo</translation>
    </message>
</context>
<context>
    <name>OverTimeScreen</name>
    <message>
        <source>Observations Over Time</source>
        <translation>Observaciones a lo largo del tiempo</translation>
    </message>
    <message>
        <source>Phases…</source>
        <translation>Fases…</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>Save Chart…</source>
        <translation>Guardar gráfica…</translation>
    </message>
    <message>
        <source>Export Workbook…</source>
        <translation>Exportar libro de Excel…</translation>
    </message>
</context>
<context>
    <name>PhasesDialog</name>
    <message>
        <source>Phases</source>
        <translation>Fases</translation>
    </message>
    <message>
        <source>Consecutive observations with the same phase form one phase (e.g. Baseline, Intervention). Save writes each changed phase into its file.</source>
        <translation>Las observaciones seguidas con la misma fase forman una fase (p. ej., Línea base, Intervención). Guardar escribe cada fase cambiada en su archivo.</translation>
    </message>
    <message>
        <source>No phase</source>
        <translation>Sin fase</translation>
    </message>
    <message>
        <source>Phase of %1, %2</source>
        <translation>Fase de %1, %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>RecentEntry</name>
    <message>
        <source>Observe again from %1</source>
        <translation>Observar de nuevo a partir de %1</translation>
    </message>
    <message>
        <source>Observe Again</source>
        <translation>Observar de nuevo</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>Remove %1 from list</source>
        <translation>Quitar %1 de la lista</translation>
    </message>
</context>
<context>
    <name>RecentList</name>
    <message>
        <source>Recent Observations</source>
        <translation>Observaciones recientes</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vaciar lista</translation>
    </message>
    <message>
        <source>Clear the list of recent observations</source>
        <translation>Vaciar la lista de observaciones recientes</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n evento</numerusform>
            <numerusform>%n eventos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover Observation</source>
        <translation>Recuperar observación</translation>
    </message>
    <message>
        <source>Corvanta stopped while these observations were open. Recover one to see its results and save it.</source>
        <translation>Corvanta se cerró mientras estas observaciones estaban abiertas. Recupere una para ver sus resultados y guardarla.</translation>
    </message>
    <message>
        <source>Unfinished observations</source>
        <translation>Observaciones sin terminar</translation>
    </message>
    <message>
        <source>Discard…</source>
        <translation>Descartar…</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Discard this observation? It cannot be recovered afterwards.</source>
        <translation>¿Descartar esta observación? Después no se podrá recuperar.</translation>
    </message>
</context>
<context>
    <name>Renderer</name>
    <message>
        <source>Qt Quick software renderer</source>
        <translation>el dibujo por software de Qt Quick</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Reason: %1</source>
        <translation>Motivo: %1</translation>
    </message>
    <message>
        <source>Teacher&apos;s view: %1.</source>
        <translation>Opinión del maestro(a): %1.</translation>
    </message>
    <message>
        <source>%1 (interval %2) %3</source>
        <translation>%1 (intervalo %2) %3</translation>
    </message>
    <message>
        <source>Recovered after an interruption: recording stopped at %1, %2 into the session.</source>
        <translation>Recuperada después de una interrupción: el registro se detuvo a las %1, a los %2 de la sesión.</translation>
    </message>
    <message>
        <source>Corvanta — Results</source>
        <translation>Corvanta — Resultados</translation>
    </message>
    <message>
        <source>Session start: %1</source>
        <translation>Inicio de la sesión: %1</translation>
    </message>
    <message>
        <source>Session time: %1</source>
        <translation>Tiempo de la sesión: %1</translation>
    </message>
    <message>
        <source>Interval length: %1s</source>
        <translation>Duración del intervalo: %1 s</translation>
    </message>
    <message>
        <source>Target intervals: %1</source>
        <translation>Intervalos del estudiante objetivo: %1</translation>
    </message>
    <message>
        <source>Composite peer: Included</source>
        <translation>Compañeros de comparación: incluidos</translation>
    </message>
    <message>
        <source>Composite peer: Not included</source>
        <translation>Compañeros de comparación: no incluidos</translation>
    </message>
    <message>
        <source>Setting: %1</source>
        <translation>Entorno: %1</translation>
    </message>
    <message>
        <source>Observer: %1</source>
        <translation>Observador(a): %1</translation>
    </message>
    <message>
        <source>Interval Behaviors</source>
        <translation>Conductas por intervalos</translation>
    </message>
    <message>
        <source>- %1: Target %2</source>
        <translation>- %1: objetivo %2</translation>
    </message>
    <message>
        <source>- %1: Target %2, Composite %3</source>
        <translation>- %1: objetivo %2, compañeros %3</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>- %1: %2 (%3/min)</source>
        <translation>- %1: %2 (%3/min)</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>- %1: %2 total</source>
        <translation>- %1: %2 en total</translation>
    </message>
    <message>
        <source>Narrative</source>
        <translation>Narrativa</translation>
    </message>
    <message>
        <source>Observer notes</source>
        <translation>Notas del observador(a)</translation>
    </message>
    <message>
        <source>Recovered after an interruption: recording stopped, %1 into the session.</source>
        <translation>Recuperada después de una interrupción: el registro se detuvo a los %1 de la sesión.</translation>
    </message>
</context>
<context>
    <name>ResultsReport</name>
    <message>
        <source>Session start</source>
        <translation>Inicio de la sesión</translation>
    </message>
    <message>
        <source>Session time</source>
        <translation>Tiempo de la sesión</translation>
    </message>
    <message>
        <source>Interval length</source>
        <translation>Duración del intervalo</translation>
    </message>
    <message>
        <source>Target intervals</source>
        <translation>Intervalos del estudiante objetivo</translation>
    </message>
    <message>
        <source>Composite peer</source>
        <translation>Compañeros de comparación</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Incluidos</translation>
    </message>
    <message>
        <source>Not included</source>
        <translation>No incluidos</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Observador(a)</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Conducta</translation>
    </message>
    <message>
        <source>Interval Behaviors</source>
        <translation>Conductas por intervalos</translation>
    </message>
    <message>
        <source>Occurrences (Target)</source>
        <translation>Ocurrencias (objetivo)</translation>
    </message>
    <message>
        <source>% (Target)</source>
        <translation>% (objetivo)</translation>
    </message>
    <message>
        <source>Occurrences (Composite)</source>
        <translation>Ocurrencias (compañeros)</translation>
    </message>
    <message>
        <source>% (Composite)</source>
        <translation>% (compañeros)</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Conteo</translation>
    </message>
    <message>
        <source>Rate / min</source>
        <translation>Tasa / min</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Not counted (still timing when the session ended): %1.</source>
        <translation>No contado (todavía se medía al terminar la sesión): %1.</translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation>Resumen de la sesión</translation>
    </message>
    <message>
        <source>Narrative</source>
        <translation>Narrativa</translation>
    </message>
    <message>
        <source>Observer notes</source>
        <translation>Notas del observador(a)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>%1s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>ResultsScreen</name>
    <message>
        <source>These results are not saved. Save the observation or export the results first if you need them. Close anyway?</source>
        <translation>Estos resultados no están guardados. Si los necesita, guarde la observación o exporte los resultados primero. ¿Cerrar de todos modos?</translation>
    </message>
    <message>
        <source>Leave the results?</source>
        <translation>¿Salir de los resultados?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes, leave</source>
        <translation>Sí, salir</translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation>Resumen de la sesión</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfica</translation>
    </message>
    <message>
        <source>Copy Chart</source>
        <translation>Copiar gráfica</translation>
    </message>
    <message>
        <source>Save Chart…</source>
        <translation>Guardar gráfica…</translation>
    </message>
    <message>
        <source>Narrative</source>
        <translation>Narrativa</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Observe Again</source>
        <translation>Observar de nuevo</translation>
    </message>
    <message>
        <source>Save Observation…</source>
        <translation>Guardar observación…</translation>
    </message>
    <message>
        <source>Copy Narrative</source>
        <translation>Copiar narrativa</translation>
    </message>
    <message>
        <source>Export TXT…</source>
        <translation>Exportar TXT…</translation>
    </message>
    <message>
        <source>Export RTF…</source>
        <translation>Exportar RTF…</translation>
    </message>
    <message>
        <source>Export PDF…</source>
        <translation>Exportar PDF…</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>Report language</source>
        <translation>Idioma del informe</translation>
    </message>
    <message>
        <source>Report language: %1</source>
        <translation>Idioma del informe: %1</translation>
    </message>
    <message>
        <source>Summary for Family…</source>
        <translation>Resumen para la familia…</translation>
    </message>
    <message>
        <source>Export Workbook…</source>
        <translation>Exportar libro de Excel…</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>StartSessionScreen</name>
    <message>
        <source>Reason for observation</source>
        <translation>Motivo de la observación</translation>
    </message>
    <message>
        <source>e.g. Teacher reports frequent out-of-seat behavior during math</source>
        <translation>p. ej., el maestro(a) informa que se levanta a menudo del asiento en matemáticas</translation>
    </message>
    <message>
        <source>Start Observation</source>
        <translation>Iniciar observación</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>e.g. 4th grade math, whole-group instruction</source>
        <translation>p. ej., matemáticas de 4.º grado, enseñanza a todo el grupo</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>Observador(a)</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>e.g. Baseline, Intervention (optional)</source>
        <translation>p. ej., Línea base, Intervención (opcional)</translation>
    </message>
    <message>
        <source>Observation Plan — Intervals</source>
        <translation>Plan de observación — Intervalos</translation>
    </message>
    <message>
        <source>Number of intervals (Target Student):</source>
        <translation>Número de intervalos (estudiante objetivo):</translation>
    </message>
    <message>
        <source>Number of intervals (Target Student)</source>
        <translation>Número de intervalos (estudiante objetivo)</translation>
    </message>
    <message>
        <source>Interval duration (sec):</source>
        <translation>Duración del intervalo (s):</translation>
    </message>
    <message>
        <source>Interval duration (sec)</source>
        <translation>Duración del intervalo (s)</translation>
    </message>
    <message>
        <source>Total intervals:</source>
        <translation>Total de intervalos:</translation>
    </message>
    <message>
        <source>Target Student — Observation Method (per behavior)</source>
        <translation>Estudiante objetivo — Método de observación (por conducta)</translation>
    </message>
    <message>
        <source>Interval-based methods (Partial / Whole / Momentary) use the interval duration above.</source>
        <translation>Los métodos por intervalos (parcial / completo / momentáneo) usan la duración del intervalo indicada arriba.</translation>
    </message>
    <message>
        <source>Teacher/Peer behaviors are recorded as EVENT frequency only (timestamped).</source>
        <translation>Las conductas del maestro(a) o de compañeros se registran solo como frecuencia de EVENTOS (con la hora).</translation>
    </message>
    <message>
        <source>Composite Peer</source>
        <translation>Compañeros de comparación</translation>
    </message>
    <message>
        <source>Include Composite Peer in analysis</source>
        <translation>Incluir a los compañeros de comparación en el análisis</translation>
    </message>
    <message>
        <source>If ON, total intervals = student intervals × 2.</source>
        <translation>Si está activado, total de intervalos = intervalos del estudiante × 2.</translation>
    </message>
    <message>
        <source>Begin Observation</source>
        <translation>Comenzar observación</translation>
    </message>
    <message>
        <source>Save Plan…</source>
        <translation>Guardar plan…</translation>
    </message>
    <message>
        <source>An observation file with this plan and nothing recorded, for a second observer or a later session</source>
        <translation>Un archivo de observación con este plan y nada registrado, para un segundo observador(a) o una sesión posterior</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>the SQLite driver (QSQLITE) is not available</source>
        <translation>el controlador de SQLite (QSQLITE) no está disponible</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Corvanta could not start</source>
        <translation>Corvanta no pudo iniciarse</translation>
    </message>
    <message>
        <source>The database could not be opened: %1</source>
        <translation>No se pudo abrir la base de datos: %1</translation>
    </message>
    <message>
        <source>Database file: %1
The file has not been changed.</source>
        <translation>Archivo de la base de datos: %1
El archivo no se ha modificado.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>StudentScreen</name>
    <message>
        <source>Add Student</source>
        <translation>Agregar estudiante</translation>
    </message>
    <message>
        <source>Student for this Session</source>
        <translation>Estudiante de esta sesión</translation>
    </message>
    <message>
        <source>Single-student mode: this student replaces the previous entry and is used for all sessions.</source>
        <translation>Modo de un solo estudiante: el nombre que escriba reemplaza al anterior y se usa en todas las sesiones.</translation>
    </message>
    <message>
        <source>Student Name (required)</source>
        <translation>Nombre del estudiante (obligatorio)</translation>
    </message>
    <message>
        <source>e.g., Jordan A.</source>
        <translation>p. ej., Jordan A.</translation>
    </message>
</context>
<context>
    <name>TeacherView</name>
    <message>
        <source>Typical</source>
        <translation>Típica</translation>
    </message>
    <message>
        <source>Better than usual</source>
        <translation>Mejor que de costumbre</translation>
    </message>
    <message>
        <source>Worse than usual</source>
        <translation>Peor que de costumbre</translation>
    </message>
    <message>
        <source>Not asked</source>
        <translation>No se preguntó</translation>
    </message>
</context>
<context>
    <name>TeacherViewCard</name>
    <message>
        <source>Teacher&apos;s view</source>
        <translation>Opinión del maestro(a)</translation>
    </message>
    <message>
        <source>Was this typical for the student?</source>
        <translation>¿Fue una sesión habitual?</translation>
    </message>
</context>
<context>
    <name>TrendCard</name>
    <message>
        <source>Set Goal…</source>
        <translation>Fijar meta…</translation>
    </message>
    <message>
        <source>Set a goal for %1</source>
        <translation>Fijar una meta para %1</translation>
    </message>
    <message>
        <source>Clear Goal</source>
        <translation>Quitar meta</translation>
    </message>
    <message>
        <source>Clear the goal for %1</source>
        <translation>Quitar la meta de %1</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>duration start</source>
        <translation>inicio de duración</translation>
    </message>
    <message>
        <source>duration stop</source>
        <translation>fin de duración</translation>
    </message>
    <message>
        <source>partial interval mark</source>
        <translation>marca de intervalo parcial</translation>
    </message>
    <message>
        <source>whole interval mark</source>
        <translation>marca de intervalo completo</translation>
    </message>
    <message>
        <source>momentary mark</source>
        <translation>marca momentánea</translation>
    </message>
    <message>
        <source>count</source>
        <translation>conteo</translation>
    </message>
    <message>
        <source>Undone: note at %1</source>
        <translation>Deshecho: nota de las %1</translation>
    </message>
    <message>
        <source>interval %1, composite peer</source>
        <translation>intervalo %1, compañeros de comparación</translation>
    </message>
    <message>
        <source>interval %1</source>
        <translation>intervalo %1</translation>
    </message>
    <message>
        <source>Undone: %1, %2 (%3)</source>
        <translation>Deshecho: %1, %2 (%3)</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>Student</source>
        <translation>Estudiante</translation>
    </message>
    <message>
        <source>Initials</source>
        <translation>Iniciales</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Interval length (seconds)</source>
        <translation>Duración del intervalo (segundos)</translation>
    </message>
</context>
<context>
    <name>fennick::AgreementScreenState</name>
    <message>
        <source>Agreement copied to clipboard.</source>
        <translation>Acuerdo copiado al portapapeles.</translation>
    </message>
    <message>
        <source>The agreement was not copied: %1</source>
        <translation>El acuerdo no se copió: %1</translation>
    </message>
</context>
<context>
    <name>fennick::BehaviorLibraryScreenState</name>
    <message>
        <source>Loading behaviors took longer than expected (10s).</source>
        <translation>Cargar las conductas tardó más de lo esperado (10 s).</translation>
    </message>
    <message>
        <source>Could not load behaviors.</source>
        <translation>No se pudieron cargar las conductas.</translation>
    </message>
    <message>
        <source>Error while loading behaviors: %1</source>
        <translation>Error al cargar las conductas: %1</translation>
    </message>
    <message>
        <source>No operational definition</source>
        <translation>Sin definición operativa</translation>
    </message>
    <message>
        <source>Long-press or tap ✏️ to edit.</source>
        <translation>Mantenga presionado o toque ✏️ para editar.</translation>
    </message>
    <message>
        <source>Long-press or tap ✏️ to edit, 🗑️ to delete.</source>
        <translation>Mantenga presionado o toque ✏️ para editar, 🗑️ para eliminar.</translation>
    </message>
    <message>
        <source>Continue (Student: %1/%2, Teacher/Peer: %3/%4)</source>
        <translation>Continuar (estudiante: %1/%2, maestro(a)/compañeros: %3/%4)</translation>
    </message>
    <message>
        <source>Selected: %1/%2</source>
        <translation>Seleccionadas: %1/%2</translation>
    </message>
    <message>
        <source>No behaviors yet. Tap &quot;Add new behavior&quot; to create one.</source>
        <translation>Todavía no hay conductas. Toque «Agregar conducta nueva» para crear una.</translation>
    </message>
    <message>
        <source>This will remove &quot;%1&quot; from your saved behavior list.</source>
        <translation>Esto quitará «%1» de su lista de conductas guardadas.</translation>
    </message>
    <message>
        <source>Maximum of 3 Teacher/Peer behaviors can be selected.</source>
        <translation>Se pueden seleccionar como máximo 3 conductas del maestro(a) o de compañeros.</translation>
    </message>
    <message>
        <source>Maximum of 3 Student behaviors can be selected.</source>
        <translation>Se pueden seleccionar como máximo 3 conductas del estudiante.</translation>
    </message>
    <message>
        <source>Select at least one behavior to continue.</source>
        <translation>Seleccione al menos una conducta para continuar.</translation>
    </message>
    <message>
        <source>Could not add the behavior: </source>
        <translation>No se pudo agregar la conducta: </translation>
    </message>
    <message>
        <source>Could not save the behavior: </source>
        <translation>No se pudo guardar la conducta: </translation>
    </message>
    <message>
        <source>Built-in behaviors cannot be deleted (but you can edit them).</source>
        <translation>Las conductas incluidas no se pueden eliminar (pero sí editar).</translation>
    </message>
    <message>
        <source>Could not delete the behavior: </source>
        <translation>No se pudo eliminar la conducta: </translation>
    </message>
</context>
<context>
    <name>fennick::HomeScreenState</name>
    <message>
        <source>Choose from %1 to %2 observations (%3 chosen).</source>
        <translation>Elija de %1 a %2 observaciones (eligió %3).</translation>
    </message>
    <message>
        <source>Opened: %1</source>
        <translation>Abierto: %1</translation>
    </message>
    <message>
        <source>Open %1, %2, %3</source>
        <translation>Abrir %1, %2, %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>fennick::LiveSessionScreenState</name>
    <message>
        <source>Live Session</source>
        <translation>Sesión en vivo</translation>
    </message>
    <message>
        <source>Live: %1</source>
        <translation>En vivo: %1</translation>
    </message>
    <message>
        <source>COMPOSITE</source>
        <translation>COMPAÑEROS</translation>
    </message>
    <message>
        <source>TARGET</source>
        <translation>OBJETIVO</translation>
    </message>
    <message>
        <source>Interval —</source>
        <translation>Intervalo —</translation>
    </message>
    <message>
        <source>Interval %1 of %2</source>
        <translation>Intervalo %1 de %2</translation>
    </message>
    <message>
        <source>Target Student / Composite Peer Behaviors</source>
        <translation>Conductas del estudiante objetivo y de los compañeros de comparación</translation>
    </message>
    <message>
        <source>Target Student Only</source>
        <translation>Solo el estudiante objetivo</translation>
    </message>
    <message>
        <source>Teacher/Peer Behaviors</source>
        <translation>Conductas del maestro(a) o de compañeros</translation>
    </message>
    <message>
        <source>No behaviors in this section.</source>
        <translation>No hay conductas en esta sección.</translation>
    </message>
    <message>
        <source>The sound cue is not available on this computer.</source>
        <translation>El aviso sonoro no está disponible en esta computadora.</translation>
    </message>
    <message>
        <source>Failed to load behavior names</source>
        <translation>No se pudieron cargar los nombres de las conductas</translation>
    </message>
    <message>
        <source>This observation is not being kept safe on disk: %1.</source>
        <translation>Esta observación no se está resguardando en el disco: %1.</translation>
    </message>
    <message>
        <source>End the session now?</source>
        <translation>¿Terminar la sesión ahora?</translation>
    </message>
    <message>
        <source>Leave the live session screen?</source>
        <translation>¿Salir de la pantalla de sesión en vivo?</translation>
    </message>
    <message>
        <source>Still timing: %1. Their current run will not be counted.</source>
        <translation>Todavía se mide: %1. El tramo en curso no se contará.</translation>
    </message>
    <message>
        <source>Note at %1</source>
        <translation>Nota de las %1</translation>
    </message>
    <message>
        <source>This session holds %1 notes; no more can be kept.</source>
        <translation>Esta sesión tiene %1 notas; no se pueden guardar más.</translation>
    </message>
    <message>
        <source>%1, next boundary in %2</source>
        <translation>%1, próximo cambio de intervalo en %2</translation>
    </message>
</context>
<context>
    <name>fennick::OverTimeScreenState</name>
    <message>
        <source>None of the chosen observations could be opened.</source>
        <translation>No se pudo abrir ninguna de las observaciones elegidas.</translation>
    </message>
    <message numerus="yes">
        <source>%n observation(s), by session start.</source>
        <translation>
            <numerusform>%n observación, por inicio de sesión.</numerusform>
            <numerusform>%n observaciones, por inicio de sesión.</numerusform>
        </translation>
    </message>
    <message>
        <source>Goal: %1</source>
        <translation>Meta: %1</translation>
    </message>
    <message>
        <source>The file was not saved: the chart could not be drawn.</source>
        <translation>El archivo no se guardó: no se pudo dibujar la gráfica.</translation>
    </message>
    <message>
        <source>Phases saved in %1.</source>
        <translation>Fases guardadas en %1.</translation>
    </message>
    <message>
        <source>A goal is a number from 0 to %1 (%2).</source>
        <translation>Una meta es un número de 0 a %1 (%2).</translation>
    </message>
    <message>
        <source>Goal saved in %1.</source>
        <translation>Meta guardada en %1.</translation>
    </message>
    <message>
        <source>Goal removed from %1.</source>
        <translation>Meta quitada de %1.</translation>
    </message>
    <message>
        <source>%1 was not changed: %2</source>
        <translation>%1 no se modificó: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>fennick::RecoveryListModel</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Recover %1</source>
        <translation>Recuperar %1</translation>
    </message>
    <message>
        <source>Discard %1</source>
        <translation>Descartar %1</translation>
    </message>
    <message>
        <source>Discard observation</source>
        <translation>Descartar observación</translation>
    </message>
</context>
<context>
    <name>fennick::RecoveryState</name>
    <message>
        <source>Unnamed student</source>
        <translation>Estudiante sin nombre</translation>
    </message>
    <message>
        <source>ended</source>
        <translation>terminada</translation>
    </message>
    <message>
        <source>Cannot be recovered: %1</source>
        <translation>No se puede recuperar: %1</translation>
    </message>
</context>
<context>
    <name>fennick::ResultsScreenState</name>
    <message>
        <source>Chart copied to clipboard.</source>
        <translation>Gráfica copiada al portapapeles.</translation>
    </message>
    <message>
        <source>The chart was not copied: %1</source>
        <translation>La gráfica no se copió: %1</translation>
    </message>
    <message>
        <source>The file was not saved: the chart could not be drawn.</source>
        <translation>El archivo no se guardó: no se pudo dibujar la gráfica.</translation>
    </message>
    <message>
        <source>Narrative copied to clipboard.</source>
        <translation>Narrativa copiada al portapapeles.</translation>
    </message>
    <message>
        <source>The narrative was not copied: %1</source>
        <translation>La narrativa no se copió: %1</translation>
    </message>
    <message>
        <source>These results are not saved. Save the observation or export the results first if you need them. Leave them anyway?</source>
        <translation>Estos resultados no están guardados. Si los necesita, guarde la observación o exporte los resultados primero. ¿Salir de todos modos?</translation>
    </message>
    <message>
        <source>Family summary copied to clipboard.</source>
        <translation>Resumen para la familia copiado al portapapeles.</translation>
    </message>
    <message>
        <source>The family summary was not copied: %1</source>
        <translation>El resumen para la familia no se copió: %1</translation>
    </message>
</context>
<context>
    <name>fennick::StartSessionScreenState</name>
    <message>
        <source>Teacher/Peer Behaviors (%1)</source>
        <translation>Conductas del maestro(a) o de compañeros (%1)</translation>
    </message>
    <message>
        <source>Could not load selected behaviors.
%1</source>
        <translation>No se pudieron cargar las conductas seleccionadas.
%1</translation>
    </message>
</context>
<context>
    <name>fennick::StudentScreenState</name>
    <message>
        <source>Saving…</source>
        <translation>Guardando…</translation>
    </message>
    <message>
        <source>Continue to Behaviors</source>
        <translation>Continuar a Conductas</translation>
    </message>
    <message>
        <source>Could not read the stored student: %1</source>
        <translation>No se pudo leer el estudiante guardado: %1</translation>
    </message>
    <message>
        <source>Please enter the student name.</source>
        <translation>Escriba el nombre del estudiante.</translation>
    </message>
    <message>
        <source>Could not save the student: %1</source>
        <translation>No se pudo guardar el estudiante: %1</translation>
    </message>
</context>
</TS>
