@echo off
rem 打印海报：把带有收款二维码的图片拖到本文件的图标上，就为 1 到 5 号设备、下面一行里的每个
rem 金额生成 3 倍大小的印刷用海报（桌面“微信收款码海报文件夹\打印”），并把它们排进同一文件夹中的
rem “打印海报.pdf”：A4 纸每页四张，每张四角有裁切线，在家用打印机打印后沿线剪下即可。
rem 送印刷厂时可在下面的命令末尾加上 --bleed 3（出血 3 毫米）。
rem 改金额：右键本文件，选“编辑”，只改下面一行；金额之间用逗号隔开，如 10,20,50,100
set AMOUNTS=10,20,50,100

rem 没有拖入图片时，由 plakora-batch.exe 说明该怎么做。--pdf 不写文件名：PDF 与海报放在一起。
"%~dp0plakora-batch.exe" --picture "%~1" --devices 1-5 --amounts "%AMOUNTS%" --scale 3 --pdf --page a4 --per-page 4
set CODE=%ERRORLEVEL%
pause
exit /b %CODE%
