@echo off
rem 打印海报：把带有收款二维码的图片拖到本文件的图标上，就为 1 到 5 号设备、下面一行里的每个
rem 金额生成 3 倍大小的印刷用海报（桌面“微信收款码海报文件夹\打印”），并把它们排进同一文件夹中的
rem “打印海报.pdf”，每页一张，印刷宽度 9 厘米。
rem 改金额：右键本文件，选“编辑”，只改下面一行；金额之间用逗号隔开，如 10,20,50,100
set AMOUNTS=10,20,50,100

rem 没有拖入图片时，由 plakora-batch.exe 说明该怎么做。--pdf 不写文件名：PDF 与海报放在一起。
"%~dp0plakora-batch.exe" --picture "%~1" --devices 1-5 --amounts "%AMOUNTS%" --scale 3 --pdf
set CODE=%ERRORLEVEL%
pause
exit /b %CODE%
